#include "quick/FramebufferRenderer.h"

#include "core/ProgramMessage.h"
#include "picture/RasterDrawer.h"
#include "quick/FrameSource.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QQuickOpenGLUtils>

#include <mutex>

FramebufferRenderer::FramebufferRenderer(::Renderer renderer)
    : m_drawer(&m_owner, renderer)
    , m_bInitialized(false)
    , m_bOpenGLFailed(false)
    , m_bFailureTold(false)
    , m_iMilliseconds(0)
{
}

// The scene graph deletes the renderer with its context current.
FramebufferRenderer::~FramebufferRenderer()
{
    m_drawer.release();
    m_pProcessorFrame.reset();
    if (m_blitter.isCreated())
        m_blitter.destroy();
}

// The frame has the item's scaled size (synchronize comes first); the scene
// graph stretches it over the item. The shader leaves alpha at 0: a frame
// without alpha is opaque, as a wallpaper is.
QOpenGLFramebufferObject *FramebufferRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    format.setInternalTextureFormat(GL_RGB8);
    return new QOpenGLFramebufferObject(m_pixels.isEmpty() ? size : m_pixels, format);
}

void FramebufferRenderer::synchronize(QQuickFramebufferObject *pItem)
{
    auto *pSource = dynamic_cast<FrameSource *>(pItem);
    if (m_bOpenGLFailed && !m_bFailureTold) {
        pSource->openGLFailed();
        m_bFailureTold = true;
    }
    m_iMilliseconds = pSource->animationMilliseconds();
    m_pixels = pSource->framePixels();
    m_choices = pSource->pictureChoices();
    m_part = pSource->pictureAt(m_pixels);
    if (framebufferObject() && m_pixels != framebufferObject()->size())
        invalidateFramebufferObject();
    pSource->frameSynchronized(m_pixels);
}

void FramebufferRenderer::initialize()
{
    m_bInitialized = true;
    if (m_drawer.initialize())
        return;
    m_bOpenGLFailed = true;
    m_drawer.release();
    // Said once: every item of the process meets the same driver.
    static std::once_flag said;
    std::call_once(said, [] {
        ProgramMessage::sayAsLumora(
            QStringLiteral("the OpenGL renderer cannot be made here; the processor draws instead"));
    });
}

void FramebufferRenderer::render()
{
    if (!m_bInitialized)
        initialize();
    const QSize pixels = framebufferObject()->size();
    if (m_bOpenGLFailed) {
        drawOnProcessor();
    } else {
        m_drawer.draw(m_iMilliseconds, m_part.scaledTo(pixels), m_choices);
    }
    // What the drawer switched on stays in the context the scene graph
    // shares; its own state it sets again after this.
    QOpenGLContext::currentContext()->functions()->glDisable(GL_POLYGON_SMOOTH);
    QQuickOpenGLUtils::resetOpenGLState();
}

void FramebufferRenderer::drawOnProcessor()
{
    const QImage frame = RasterDrawer::draw(m_iMilliseconds, m_part.scaledTo(framebufferObject()->size()), m_choices);
    if (!m_blitter.isCreated())
        m_blitter.create();
    m_pProcessorFrame.reset(new QOpenGLTexture(frame, QOpenGLTexture::DontGenerateMipMaps));
    const QRect target(QPoint(), frame.size());
    m_blitter.bind();
    m_blitter.blit(m_pProcessorFrame->textureId(), QOpenGLTextureBlitter::targetTransform(target, target),
                   QOpenGLTextureBlitter::OriginTopLeft);
    m_blitter.release();
}
