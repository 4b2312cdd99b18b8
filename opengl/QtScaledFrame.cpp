/*
 * Redirects one frame's drawing into a smaller framebuffer object, then stretches the result over
 * the framebuffer that was bound before. begin decides whether to scale and notes the target and
 * its size for end, which does nothing after a begin at full size. The framebuffer object lasts
 * while the scaled size stays the same, the blitter until release.
 */
#include "opengl/QtScaledFrame.h"

#include "picture/FrameScale.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTextureBlitter>

namespace {

QOpenGLFunctions *functions()
{
    return QOpenGLContext::currentContext()->functions();
}

GLuint boundProgram()
{
    GLint program = 0;
    functions()->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return GLuint(program);
}

} // namespace

QtScaledFrame::QtScaledFrame()
    : m_bDrawingScaled(false)
    , m_iTarget(0)
{
}

QtScaledFrame::~QtScaledFrame() = default;

QSize QtScaledFrame::begin(const QSize &fullPixels, double scale)
{
    const QSize scaled = FrameScale::pixels(fullPixels, FrameScale::clamped(scale));
    // Sizes are compared, not scales: 100 x 100 at 0.998 rounds to 100 x 100 and counts as full
    // size.
    m_bDrawingScaled = scaled != fullPixels;
    if (!m_bDrawingScaled) {
        release();
        return fullPixels;
    }
    GLint target = 0;
    // Asked before the scaled framebuffer is bound; the surface's own need not be 0, as in a
    // QOpenGLWidget.
    functions()->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    m_iTarget = GLuint(target);
    m_fullPixels = fullPixels;
    // The blitter binds a program of its own when it is made.
    const GLuint program = boundProgram();
    if (!m_pFramebuffer || m_pFramebuffer->size() != scaled)
        create(scaled);
    functions()->glUseProgram(program);
    m_pFramebuffer->bind();
    functions()->glViewport(0, 0, scaled.width(), scaled.height());
    return scaled;
}

// The blitter binds a program of its own when it draws.
void QtScaledFrame::end()
{
    if (!m_bDrawingScaled)
        return;
    const GLuint program = boundProgram();
    functions()->glBindFramebuffer(GL_FRAMEBUFFER, m_iTarget);
    functions()->glViewport(0, 0, m_fullPixels.width(), m_fullPixels.height());
    m_pBlitter->bind();
    // The identity matrix fills the whole viewport set above; a framebuffer's texture has its
    // first row at the bottom.
    m_pBlitter->blit(m_pFramebuffer->texture(), QMatrix4x4(), QOpenGLTextureBlitter::OriginBottomLeft);
    m_pBlitter->release();
    functions()->glUseProgram(program);
}

void QtScaledFrame::create(const QSize &size)
{
    m_pFramebuffer.reset(new QOpenGLFramebufferObject(size));
    functions()->glBindTexture(GL_TEXTURE_2D, m_pFramebuffer->texture());
    functions()->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    functions()->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    functions()->glBindTexture(GL_TEXTURE_2D, 0);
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
