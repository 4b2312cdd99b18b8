#pragma once

#include "session/AnimationSession.h"

#include <QElapsedTimer>
#include <QWidget>

class LumoraView;

// The particle animation. It draws a frame about 40 times a second (or at
// the frame interval given) while it can be seen, with the renderer the
// process chose (RendererChoice): its view, a child that fills it, draws the
// picture for the time of its session's clock. The session paces the frames
// and chooses their scale; the widget tells it what it shows. It handles no
// input: the view lets the mouse through to it.
class QtLumora : public QWidget
{
    Q_OBJECT

public:
    QtLumora(QWidget *pParent, Qt::WindowFlags flags);
    // With a renderer of its own instead of the process's (benchmarks and
    // tests compare the renderers in one process).
    QtLumora(QWidget *pParent, Qt::WindowFlags flags, Renderer renderer);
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
    // (clamped to FrameScale's range), stretched over the widget; given, it
    // ends the automatic choice.
    void setFrameScale(qreal scale);
    qreal frameScale() const;
    // The scale follows the frame time from now on.
    void followFrameTime();
    // On software OpenGL, and with the cpu renderer, every pixel costs the
    // processor: there the scale follows the frame time so that frames keep
    // up. A GPU draws at full resolution.
    void followFrameTimeOnSoftware();

    AnimationSession &session();

    // The widget that draws: an OpenGL widget, or a plain one for cpu.
    QWidget *view() const;
    // The picture at the widget's size as the screen shows it, opaque RGB.
    QImage grabFrame();

    // The animation's time; it starts with the view's first frame.
    AnimationClock &clock();

signals:
    // After each frame has been drawn.
    void frameShown();

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;
    void hideEvent(QHideEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    LumoraView *createView(Renderer renderer);
    void tellFrameShown();

    AnimationSession *m_pSession;
    LumoraView *m_pView;
    // From the start of the view's painting until its frame is shown.
    QElapsedTimer m_frame;
};
