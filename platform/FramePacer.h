#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPointer>

class QWindow;

// The beat of an animation's frames: one at the frame interval while the
// animation can be seen, none otherwise. Seen means shown by its host, in a
// window that is exposed (on Wayland that is all there is to know) and that
// the window watch finds mapped, uncovered and on a monitor that is on. On
// battery power the interval doubles, unless the battery saver is off.
// Frames nobody sees are not asked for; the host's clock goes on, so the
// animation comes back at the time it has reached.
class FramePacer : public QObject
{
    Q_OBJECT

public:
    explicit FramePacer(QObject *pParent);

    // The top-level window the frames appear in (null: none yet).
    void setWindow(QWindow *pWindow);
    // Whether the host shows the animation at all.
    void setShown(bool bShown);

    // The time between frames; 0 draws as often as the display allows.
    void setFrameInterval(int iMilliseconds);
    // The time between frames now, with the battery saver's doubling.
    int frameInterval() const;
    // On by default.
    void setBatterySaver(bool bOn);

    // Whether frames are asked for now.
    bool isRunning() const;

signals:
    // A frame is due: at once when the beat starts, then at each interval.
    void frameDue();
    void runningChanged(bool bRunning);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void timerEvent(QTimerEvent *pEvent) override;

private:
    bool isSeen() const;
    void pace();

    QBasicTimer m_timer;
    int m_iTimerIntervalMs;
    QPointer<QWindow> m_pWindow;
    bool m_bShown;
    int m_iFrameIntervalMs;
    bool m_bBatterySaver;
};
