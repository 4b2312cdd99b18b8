/*
 * Reads the framebuffer and viewport from OpenGL and sets them again on destruction, so the same
 * context must be current both times.
 */
#include "opengl/BoundFramebuffer.h"

BoundFramebuffer::BoundFramebuffer()
    : m_framebuffer(0)
    , m_viewport{0, 0, 0, 0}
{
    initializeOpenGLFunctions();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_framebuffer);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
}

BoundFramebuffer::~BoundFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_framebuffer));
    glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
}
