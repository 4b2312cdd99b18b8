#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScopedPointer>

class QElapsedTimer;
class QtGeometry;
class QtOpenGLShaderProgram;
class QtScaledFrame;

// The particle animation. It passes the surface size and the elapsed time to
// the particle shader and draws a square over the whole viewport about 40
// times a second (or at the frame interval given) while it is shown. It
// handles no input.
class QtLumora : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    QtLumora(QWidget *pParent, Qt::WindowFlags flags);
    ~QtLumora() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The time between frames; 0 draws as often as the display allows.
    // Takes effect with the next show.
    void setFrameInterval(int iMilliseconds);
    int frameInterval() const { return m_iFrameIntervalMs; }

    // The fraction of the widget's device pixels the picture is drawn at
    // (0.1 to 1), stretched over the widget.
    void setFrameScale(qreal scale);
    qreal frameScale() const;

protected:
    void timerEvent(QTimerEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    void setupProjection();

    // The animation's time in whole milliseconds: the clock started by
    // initializeGL. Programs that render a still frame answer a fixed time.
    virtual qint64 elapsedMilliseconds() const;

    // Whether a frame drawn now can be seen: not while the monitor sleeps or
    // the window is unmapped or covered. Frames nobody sees are skipped; the
    // clock goes on, so the animation comes back at the time it has reached.
    virtual bool isSeen() const;

private:
    void cleanup();

    QScopedPointer<QElapsedTimer> m_pElapsedTimer;
    QScopedPointer<QtGeometry> m_pGeometry;
    QScopedPointer<QtOpenGLShaderProgram> m_pShaderProgram;
    QScopedPointer<QtScaledFrame> m_pScaledFrame;
    int m_iFrameIntervalMs;
};
