/*
 * Draws single frames without a window, by the processor or by OpenGL. The OpenGL path makes its
 * context at the first draw and keeps it, with the drawer's objects, for later ones, while each
 * frame gets its own framebuffer object.
 */
#include "tools/OffscreenFrame.h"

#include "picture/RasterDrawer.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

OffscreenFrame::OffscreenFrame(Renderer renderer)
    : m_renderer(renderer)
    , m_drawer(nullptr, renderer)
    , m_bInitialized(false)
{
}

// The drawer's objects go while their context is current.
OffscreenFrame::~OffscreenFrame()
{
    // Testing the flag first keeps a frame that never drew with OpenGL from creating a context
    // here.
    if (m_bInitialized && makeCurrent()) {
        m_drawer.release();
        m_context.doneCurrent();
    }
}

bool OffscreenFrame::makeCurrent()
{
    // After a failed creation the context stays invalid, so the next call tries again.
    if (!m_context.isValid()) {
        m_surface.create();
        if (!m_context.create())
            return false;
    }
    return m_context.makeCurrent(&m_surface);
}

QImage OffscreenFrame::draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices)
{
    const QSize &pixels = part.pixels;
    if (!RendererTable::of(m_renderer).bOpenGL)
        return RasterDrawer::draw(iMilliseconds, part, choices).convertToFormat(QImage::Format_RGB888);
    if (!makeCurrent())
        return QImage();
    // Done once, and only here, because the drawer's set-up needs the current context.
    if (!m_bInitialized) {
        m_drawer.initialize();
        m_bInitialized = true;
    }
    // Without alpha: the shader leaves it at 0, and the picture is opaque.
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGB8);
    QOpenGLFramebufferObject target(pixels, format);
    target.bind();
    m_context.functions()->glViewport(0, 0, pixels.width(), pixels.height());
    m_drawer.draw(iMilliseconds, part, choices);
    const QImage frame = target.toImage();
    target.release();
    m_context.doneCurrent();
    return frame.convertToFormat(QImage::Format_RGB888);
}
