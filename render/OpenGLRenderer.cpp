/*
 * Asks the driver for its renderer string through a temporary context on an offscreen surface.
 */
#include "render/OpenGLRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

QString OpenGLRenderer::name()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return QString();
    const auto *pName = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is still current; a null answer becomes an empty string.
    const QString renderer = QString::fromLatin1(pName ? pName : "");
    context.doneCurrent();
    return renderer;
}
