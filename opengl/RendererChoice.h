#pragma once

#include "opengl/RendererTable.h"

#include <QString>
#include <QStringList>

// How the animation is drawn (RendererTable), chosen once per process
// before the first animation widget is made.
// Programs choose at start-up; tools and tests that want a renderer name
// it to the widget or drawer they make. A program prefers one; $LUMORA_RENDERER, or a name from its command line,
// asks for another. A renderer the machine cannot run gives way to the next
// one down the table that can, with one line on standard error. The log
// file's heading names the renderer and why.
class RendererChoice
{
public:
    // What lumora, the hack and the Plasma wallpaper prefer: the shader's
    // picture within 3 levels for some 40 times less work at 1920 x 1080 on
    // llvmpipe.
    static constexpr Renderer standard = Renderer::Tiles;

    struct Fallback
    {
        Renderer renderer;
        // Why each renderer passed over cannot run: "tiles cannot run here
        // (it needs ...)".
        QStringList skipped;
    };

    // The wanted renderer where it can run with what OpenGL offers, else
    // the first one after it in RendererTable's order that can.
    static Fallback fallBack(Renderer wanted, const OpenGLRenderer::Capabilities &openGL);

    // The choice of this process, made at start-up: the first call, which
    // requested (a renderer's name, or empty for $LUMORA_RENDERER) or else
    // preferred decides; later calls answer that choice.
    static Renderer choose(Renderer preferred, const QString &requested = QString());

    // The choice made. A process that has not chosen (a test, a tool that
    // names its renderers) gets the shader's fallback, the reference
    // picture, without it being fixed: a later choose still decides.
    static Renderer current();

    // The renderer and what it runs on, as the frame rate overlay names it:
    // "table on llvmpipe (LLVM 15.0.6, 256 bits)", "cpu on 2 threads".
    static QString description();

    // Whether the renderer draws on the processor: cpu, or an OpenGL driver
    // that does (OpenGLRenderer::isSoftware). Every pixel costs there.
    static bool isSoftware();
};
