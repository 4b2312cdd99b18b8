/*
 * Redirects one frame's drawing into a smaller framebuffer object and stretches the result over
 * the widget. begin decides whether that is needed and leaves the answer in m_bDrawingScaled,
 * which end reads, so each end must follow its own begin. The framebuffer and the blitter are made
 * for the first scaled frame, kept between frames, and dropped by a frame drawn at full size.
 */
#include "render/QtScaledFrame.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWidget>

QtScaledFrame::QtScaledFrame(QOpenGLWidget *pWidget)
    : QObject(pWidget)
    , m_pWidget(pWidget)
    , m_fScale(maximumScale)
    , m_bDrawingScaled(false)
    , m_iProgram(0)
{
    setObjectName(QStringLiteral("QtScaledFrame"));
}

QtScaledFrame::~QtScaledFrame() = default;

void QtScaledFrame::setScale(qreal scale)
{
    m_fScale = qBound(minimumScale, scale, maximumScale);
}

QSize QtScaledFrame::widgetPixels() const
{
    const qreal ratio = m_pWidget->devicePixelRatioF();
    return QSize(qRound(m_pWidget->width() * ratio), qRound(m_pWidget->height() * ratio));
}

QSize QtScaledFrame::begin()
{
    const QSize full = widgetPixels();
    const QSize scaled(qMax(1, qRound(full.width() * m_fScale)), qMax(1, qRound(full.height() * m_fScale)));
    // The rounded sizes are compared, not the scale: 4 by 4 pixels at scale 0.9 round from 3.6
    // back to 4 and are drawn directly.
    m_bDrawingScaled = scaled != full;
    if (!m_bDrawingScaled) {
        release();
        return full;
    }
    QOpenGLFunctions *pFunctions = QOpenGLContext::currentContext()->functions();
    // The blitter binds a program of its own, when it is made and when it
    // draws; the widget's program stays bound between frames, so it is
    // bound again each time.
    pFunctions->glGetIntegerv(GL_CURRENT_PROGRAM, &m_iProgram);
    if (!m_pFramebuffer || m_pFramebuffer->size() != scaled)
        create(scaled);
    pFunctions->glUseProgram(GLuint(m_iProgram));
    m_pFramebuffer->bind();
    pFunctions->glViewport(0, 0, scaled.width(), scaled.height());
    return scaled;
}

void QtScaledFrame::end()
{
    if (!m_bDrawingScaled)
        return;
    QOpenGLFunctions *pFunctions = QOpenGLContext::currentContext()->functions();
    // A QOpenGLWidget draws into a framebuffer object of its own, not into framebuffer 0, so its
    // name is asked for.
    pFunctions->glBindFramebuffer(GL_FRAMEBUFFER, m_pWidget->defaultFramebufferObject());
    const QSize full = widgetPixels();
    // begin left the viewport at the scaled size; without this the picture would fill only a
    // corner of the widget.
    pFunctions->glViewport(0, 0, full.width(), full.height());
    m_pBlitter->bind();
    m_pBlitter->blit(m_pFramebuffer->texture(), QMatrix4x4(), QOpenGLTextureBlitter::OriginBottomLeft);
    m_pBlitter->release();
    pFunctions->glUseProgram(GLuint(m_iProgram));
}

void QtScaledFrame::create(const QSize &size)
{
    QOpenGLContext *pContext = QOpenGLContext::currentContext();
    m_pFramebuffer.reset(new QOpenGLFramebufferObject(size));
    QOpenGLFunctions *pFunctions = pContext->functions();
    pFunctions->glBindTexture(GL_TEXTURE_2D, m_pFramebuffer->texture());
    // The framebuffer object's texture starts with the nearest filter, which would show blocks
    // when stretched.
    pFunctions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    pFunctions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    pFunctions->glBindTexture(GL_TEXTURE_2D, 0);
    // The blitter does not depend on the size, so a changed size replaces only the framebuffer.
    if (!m_pBlitter) {
        m_pBlitter.reset(new QOpenGLTextureBlitter);
        m_pBlitter->create();
    }
}

void QtScaledFrame::release()
{
    m_pFramebuffer.reset();
    m_pBlitter.reset();
}
