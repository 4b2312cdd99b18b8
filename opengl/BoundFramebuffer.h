#pragma once

#include <QOpenGLFunctions>

// The framebuffer and viewport bound when it is made, bound again when it
// goes: a drawer's own passes leave the host's as they found them.
class BoundFramebuffer : protected QOpenGLFunctions
{
public:
    BoundFramebuffer();
    ~BoundFramebuffer();

    BoundFramebuffer(const BoundFramebuffer &) = delete;
    BoundFramebuffer &operator=(const BoundFramebuffer &) = delete;

private:
    GLint m_framebuffer;
    GLint m_viewport[4];
};
