/*
 * Finds out what OpenGL offers by making a temporary context on an offscreen surface and querying
 * it. The tests for versions, extensions and limits run while that context is current, and their
 * answers are returned as plain values that outlive it. Asking for the name runs the whole probe
 * again, so each call makes another context.
 */
#include "opengl/OpenGLRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegularExpression>

namespace {

QString glString(QOpenGLFunctions *pFunctions, GLenum name)
{
    // glGetString returns null on an error, which becomes an empty string here.
    const auto *pText = reinterpret_cast<const char *>(pFunctions->glGetString(name));
    return QString::fromLatin1(pText ? pText : "");
}

bool hasOpenGL2(const QOpenGLContext &context)
{
    if (context.format().majorVersion() < 2)
        return false;
    const QOpenGLFunctions::OpenGLFeatures needed =
        QOpenGLFunctions::Shaders | QOpenGLFunctions::Buffers | QOpenGLFunctions::Framebuffers;
    // Comparing with needed refuses a context that has only some of the three features.
    return (context.functions()->openGLFeatures() & needed) == needed;
}

bool hasFloatTextures(const QOpenGLContext &context)
{
    // Float textures are core from OpenGL 3.0; before that the extension provides them.
    return context.format().majorVersion() >= 3 || context.hasExtension(QByteArrayLiteral("GL_ARB_texture_float"));
}

bool hasVertexTextures(QOpenGLFunctions *pFunctions)
{
    GLint units = 0;
    pFunctions->glGetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, &units);
    return units > 0;
}

} // namespace

OpenGLRenderer::Capabilities OpenGLRenderer::probe()
{
    Capabilities capabilities;
    // Declared before the context, so it is destroyed after it.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // On failure the defaults stand: no context, empty strings and no capabilities.
    if (!context.create() || !context.makeCurrent(&surface))
        return capabilities;
    capabilities.bContextMade = true;
    QOpenGLFunctions *pFunctions = context.functions();
    capabilities.sVersion = glString(pFunctions, GL_VERSION);
    capabilities.sRenderer = glString(pFunctions, GL_RENDERER);
    capabilities.bOpenGL2 = hasOpenGL2(context);
    capabilities.bFloatTextures = capabilities.bOpenGL2 && hasFloatTextures(context);
    capabilities.bVertexTextures = capabilities.bOpenGL2 && hasVertexTextures(pFunctions);
    capabilities.bSoftware = isSoftware(capabilities.sRenderer);
    context.doneCurrent();
    return capabilities;
}

QString OpenGLRenderer::name()
{
    return probe().sRenderer;
}

bool OpenGLRenderer::isSoftware(const QString &renderer)
{
    // The word may stand anywhere in the name and in any case: "Mesa LLVMpipe (256 bits)" matches,
    // "myswrast" does not.
    static const QRegularExpression software(QStringLiteral("\\b(llvmpipe|softpipe|swrast)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return software.match(renderer).hasMatch();
}
