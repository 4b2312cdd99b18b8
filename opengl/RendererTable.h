#pragma once

#include "opengl/OpenGLRenderer.h"

#include <QString>

#include <vector>

// The ways the animation can be drawn; RendererTable says what each is.
enum class Renderer { Shader, Table, Tiles, Cpu };

// The renderers in order of preference, each with what it needs of OpenGL
// and how it is made: the one place that lists them. Where a renderer cannot
// run, the next one down that can takes its place (RendererChoice).
class RendererTable
{
public:
    struct Entry
    {
        Renderer renderer;
        const char *name;
        // What it does, for a program's usage.
        const char *summary;
        // The capabilities it needs, all of them, and their reason in words.
        std::vector<bool OpenGLRenderer::Capabilities::*> needs;
        const char *needsText;
        // Drawn by OpenGLDrawer in an OpenGL context, else by the processor.
        bool bOpenGL;
        // Samples per pixel of the OpenGL surface it draws into.
        int samples;
    };

    // Best first; the processor, which needs nothing, last.
    static const std::vector<Entry> &entries();
    static const Entry &of(Renderer renderer);

    static QString name(Renderer renderer);
    // False for a name that is no renderer's.
    static bool fromName(const QString &text, Renderer &renderer);
    // "tiles, table, shader or cpu".
    static QString names();

    static bool canRun(Renderer renderer, const OpenGLRenderer::Capabilities &openGL);
};
