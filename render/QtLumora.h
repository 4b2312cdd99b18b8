#pragma once

#include <QBasicTimer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScopedPointer>

class QElapsedTimer;
class QtGeometry;
class QtOpenGLShaderProgram;
class QtScaledFrame;
class QWindow;

// The particle animation. It passes the surface size and the elapsed time to
// the particle shader and draws a square over the whole viewport about 40
// times a second (or at the frame interval given) while it can be seen. It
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
    void setFrameInterval(int iMilliseconds);
    // The time between frames now: twice the one set while the machine runs
    // on battery, unless the battery saver is off.
    int frameInterval() const;

    // On by default.
    void setBatterySaver(bool bOn);

    // The fraction of the widget's device pixels the picture is drawn at
    // (0.1 to 1), stretched over the widget.
    void setFrameScale(qreal scale);
    qreal frameScale() const;

protected:
    void timerEvent(QTimerEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;
    void hideEvent(QHideEvent *pEvent) override;
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    void setupProjection();

    // The animation's time in whole milliseconds: the clock started by
    // initializeGL. Programs that render a still frame answer a fixed time.
    virtual qint64 elapsedMilliseconds() const;

private:
    void cleanup();
    void watchWindow();
    bool isSeen() const;
    void pace();

    QScopedPointer<QElapsedTimer> m_pElapsedTimer;
    QScopedPointer<QtGeometry> m_pGeometry;
    QScopedPointer<QtOpenGLShaderProgram> m_pShaderProgram;
    QScopedPointer<QtScaledFrame> m_pScaledFrame;
    QBasicTimer m_frameTimer;
    QPointer<QWindow> m_pWatchedWindow;
    int m_iFrameIntervalMs;
    int m_iTimerIntervalMs;
    bool m_bBatterySaver;
};
