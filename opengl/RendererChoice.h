#pragma once

#include "opengl/OpenGLDrawer.h"

#include <QString>

// How the animation is drawn, chosen once per process before the first
// animation widget is made:
//   shader  the particle shader works out every pixel (OpenGL 2)
//   table   the same, with the particles' states worked out once per frame
//           by the shader's own functions into a small table (OpenGL 2 with
//           float textures); the same picture for a fraction of the work
//   tiles   the same picture for the cost of what is visible: each pixel
//           adds up only the particles whose light there can exceed a small
//           threshold, and the rest from a coarse grid (OpenGL 2 with float
//           textures and texture reads in vertex shaders)
//   cpu     the processor draws the picture the tiles' way on all its cores
//           and a plain widget shows it (no OpenGL at all)
// A program prefers one; $LUMORA_RENDERER, or a name from its command line,
// asks for another. A renderer the machine cannot run gives way to cpu with
// one line on standard error. The log file's heading names the renderer and
// why.
class RendererChoice
{
public:
    enum class Renderer { Shader, Table, Tiles, Cpu };

    // What lumora and the hack prefer: the shader's picture within 3 levels
    // for some 40 times less work at 1920 x 1080 on llvmpipe.
    static constexpr Renderer standard = Renderer::Tiles;

    // The choice of this process: made by the first call, which requested
    // (a renderer's name, or empty for $LUMORA_RENDERER) or else preferred
    // decides; later calls answer that choice.
    static Renderer choose(Renderer preferred, const QString &requested = QString());

    // The choice made, or the one made now, unlogged, for a program that
    // prefers the shader and did not choose.
    static Renderer current();

    // The renderer and what it runs on, as the frame rate overlay names it:
    // "table on llvmpipe (LLVM 15.0.6, 256 bits)", "cpu on 2 threads".
    static QString description();

    // Whether the renderer chosen draws on the processor: cpu, or an OpenGL
    // driver that does (OpenGLRenderer::isSoftware). Every pixel costs there.
    static bool isSoftware();

    static QString name(Renderer renderer);
    static OpenGLDrawer::Program drawerProgram(Renderer renderer);
    // False for a name that is no renderer's.
    static bool fromName(const QString &text, Renderer &renderer);

private:
    static Renderer choose(Renderer preferred, const QString &requested, bool bLogged);
};
