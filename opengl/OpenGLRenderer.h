#pragma once

#include <QString>

namespace OpenGLRenderer {

// What a new OpenGL context offers, read from a short-lived context that
// draws nothing.
struct Capabilities
{
    bool bContextMade = false;
    QString sVersion;  // GL_VERSION
    QString sRenderer; // GL_RENDERER
    // OpenGL 2.0 or later with shaders, buffers and framebuffer objects:
    // what the animation's OpenGL widget and Qt's composition call.
    bool bOpenGL2 = false;
    // Besides, textures of 32-bit floats for the particle table.
    bool bFloatTextures = false;
    // Vertex shaders read textures (GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS above
    // 0): the tiles' grid reads its far field there. OpenGL 2.0 allows none.
    bool bVertexTextures = false;
    // The driver draws on the processor (isSoftware).
    bool bSoftware = false;
};

Capabilities probe();

// Whether an OpenGL renderer named so (GL_RENDERER) draws on the processor:
// Mesa's llvmpipe, softpipe or swrast.
bool isSoftware(const QString &renderer);

// The name of the OpenGL renderer that a new context gets (GL_RENDERER);
// empty when no context can be made.
QString name();

} // namespace OpenGLRenderer
