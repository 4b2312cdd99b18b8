#pragma once

#include "opengl/RendererChoice.h"
#include "picture/AnimationClock.h"
#include "picture/FrameScale.h"
#include "picture/PictureChoices.h"
#include "picture/PicturePart.h"

#include <QObject>
#include <QPointer>
#include <QSize>

class FrameMeter;
class FramePacer;
class QScreen;
class QWindow;

// What every host of the animation needs besides its surface: the clock,
// the beat of the frames (only while the surface is seen; halved on battery
// unless the battery saver is off), the measurement of the frames shown,
// the resolution scale, chosen by hand or following the frame time, and the
// renderer. A host tells it its window, whether it shows the animation, its
// surface's size in device pixels and each frame it has shown; it draws a
// frame when one is due, at the clock's time and the scale.
class AnimationSession : public QObject
{
    Q_OBJECT

public:
    // How the frames of the automatic scale's sessions meet: drawn one after
    // another on one thread (widgets: they share the frame interval), or each
    // on a thread of its own (windows of Qt Quick's threaded loop).
    enum class Thread { Shared, Own };

    AnimationSession(QObject *pParent, Renderer renderer, Thread thread);
    ~AnimationSession() override;

    Renderer renderer() const;
    // A host that learns its renderer late (a Qt Quick item, from its
    // window), or whose OpenGL renderer could not be made.
    void setRenderer(Renderer renderer);
    // Whether the renderer draws on the processor: every pixel costs there.
    bool isSoftware() const;

    // Its own, or the one all the parts of a picture spanning the screens
    // share.
    AnimationClock &clock();

    // What the viewer chose to see; the next frame shows it.
    void setChoices(const PictureChoices &choices);
    const PictureChoices &choices() const;
    // The part of the picture the surface shows, drawn at the given pixels:
    // all of it, or where one picture spans the screens, its window's
    // screen's part of their bounding box.
    PicturePart pictureAt(const QSize &pixels) const;

    // The top-level window of the surface (null: none yet).
    void setWindow(QWindow *pWindow);
    // The screen the surface covers, where its host knows it before the
    // window does (a Wayland window learns its output only once shown).
    void setScreen(QScreen *pScreen);
    void setShown(bool bShown);
    void setSurfaceSize(const QSize &devicePixels);
    // A frame reached the screen after busyNanoseconds of the host's work.
    void frameShown(qint64 busyNanoseconds);

    // The time between frames; 0 draws as often as the display allows.
    void setFrameInterval(int iMilliseconds);
    // With the battery saver's doubling.
    int frameInterval() const;
    void setBatterySaver(bool bOn);
    bool isRunning() const;

    // A scale given by hand ends the automatic choice.
    void setFrameScale(qreal scale);
    qreal frameScale() const;
    // From now on the scale follows the frame time: from the smallest on a
    // software renderer, so that the first frames come quickly.
    void followFrameTime();

    // The shown sessions whose scales follow their frame times on the shared
    // thread: they share its frame interval.
    static int surfacesSharingTheInterval();

signals:
    void frameDue();
    void runningChanged(bool bRunning);
    void frameScaleChanged(qreal scale);
    void measured(double framesPerSecond, double millisecondsPerFrame);

private:
    void adjustScale(double millisecondsPerFrame);
    void changeScale(qreal scale);

    Renderer m_renderer;
    Thread m_thread;
    AnimationClock m_clock;
    PictureChoices m_choices;
    QPointer<QWindow> m_pWindow;
    QPointer<QScreen> m_pScreen;
    FramePacer *m_pPacer;
    FrameMeter *m_pMeter;
    QSize m_surfaceSize;
    bool m_bShown;
    qreal m_fScale;
    bool m_bFollowsFrameTime;
    FrameScale m_scaleChooser;
};
