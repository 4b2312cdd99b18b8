#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QSize>

class QOpenGLFramebufferObject;
class QOpenGLTextureBlitter;
class QOpenGLWidget;

// Draws a widget's picture at a fraction of its device pixels: the picture
// goes into a framebuffer object of that size, which is then stretched over
// the widget with linear filtering. At scale 1 it stays out of the way and
// the picture goes straight into the widget's framebuffer.
//
// Its OpenGL objects belong to the widget's context; the widget frees them
// with release while that context is current.
class QtScaledFrame : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal minimumScale = 0.1;
    static constexpr qreal maximumScale = 1.0;

    explicit QtScaledFrame(QOpenGLWidget *pWidget);
    ~QtScaledFrame() override;

    // Clamped to the range above.
    void setScale(qreal scale);
    qreal scale() const { return m_fScale; }

    // All with the widget's context current. begin and end go around the
    // drawing of one frame: begin makes the framebuffer to draw into current,
    // with a viewport over all of it, and answers its size in pixels; end
    // stretches that picture over the widget. The program bound before begin
    // is bound again after either.
    QSize begin();
    void end();
    void release();

private:
    QSize widgetPixels() const;
    void create(const QSize &size);

    QOpenGLWidget *m_pWidget;
    qreal m_fScale;
    bool m_bDrawingScaled;
    int m_iProgram;
    QScopedPointer<QOpenGLFramebufferObject> m_pFramebuffer;
    QScopedPointer<QOpenGLTextureBlitter> m_pBlitter;
};
