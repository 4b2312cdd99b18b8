#pragma once

#include <QScopedPointer>
#include <QSize>
#include <qopengl.h>

class QOpenGLFramebufferObject;
class QOpenGLTextureBlitter;

// Draws a picture at a fraction of a surface's device pixels: the picture
// goes into a framebuffer object of that size, which is then stretched over
// the surface's framebuffer with linear filtering. At full size it stays out
// of the way and the picture goes straight into the surface's framebuffer.
//
// Its OpenGL objects belong to the host's context; the host frees them with
// release while that context is current.
class QtScaledFrame
{
public:
    QtScaledFrame();
    ~QtScaledFrame();

    // All with the host's context current. begin and end go around the
    // drawing of one frame: begin takes the framebuffer bound now as the
    // surface's, of fullPixels, makes the framebuffer to draw into current,
    // with a viewport over all of it, and answers its size in pixels
    // (FrameScale::pixels); end stretches that picture over the surface's
    // framebuffer. The program bound before either is bound again after it.
    QSize begin(const QSize &fullPixels, double scale);
    void end();
    void release();

private:
    void create(const QSize &size);

    bool m_bDrawingScaled;
    GLuint m_iTarget;
    QSize m_fullPixels;
    QScopedPointer<QOpenGLFramebufferObject> m_pFramebuffer;
    QScopedPointer<QOpenGLTextureBlitter> m_pBlitter;
};
