/*
 * Joins the pacer, which says when a frame is due, to the meter, which says how long the shown
 * frames took. The host's frameShown feeds the meter, whose measurements are passed on and also
 * drive adjustScale; there the chooser proposes a scale, and changeScale stores and announces it.
 * A list of the sessions in this process lets those on the shared thread count each other, and
 * sessions that span the screens use one clock.
 */
#include "session/AnimationSession.h"

#include "opengl/RendererTable.h"
#include "platform/FramePacer.h"
#include "session/FrameMeter.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace {

// Smaller changes are the noise of the measurement; following them would
// resize the framebuffer for nothing.
const double smallestChange = 0.05;

// The living sessions: the constructor adds each and the destructor takes it out, so no pointer
// here outlives its session. There is no lock, so sessions must be made, destroyed and counted on
// one thread.
QList<const AnimationSession *> sessions;

// A screen in device pixels. With display scaling Qt gives a screen's size
// in logical pixels but leaves its top-left corner where the system put it:
// in device pixels on X11 and Windows, in logical ones where a Wayland
// compositor places its outputs.
QRect deviceRect(const QScreen *pScreen)
{
    const QRect logical = pScreen->geometry();
    const qreal ratio = pScreen->devicePixelRatio();
    const bool placedLogically = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // At ratio 2 a screen of 1920 by 1080 at 1920,0 becomes 3840 by 2160 in device pixels; its
    // corner moves to 3840,0 on Wayland and stays at 1920,0 elsewhere.
    const QPoint corner = placedLogically ? (QPointF(logical.topLeft()) * ratio).toPoint() : logical.topLeft();
    return QRect(corner, (QSizeF(logical.size()) * ratio).toSize());
}

// The box around all the screens beside this one, in device pixels.
QRect deviceBox(const QScreen *pScreen)
{
    // Uniting a null rectangle with another gives the other, so the box starts as the first screen
    // and no false origin gets in. Qt counts the screen itself among its virtual siblings.
    QRect box;
    for (const QScreen *pSibling : pScreen->virtualSiblings())
        box |= deviceRect(pSibling);
    return box;
}

} // namespace

AnimationSession::AnimationSession(QObject *pParent, Renderer renderer, Thread thread)
    : QObject(pParent)
    , m_renderer(renderer)
    , m_thread(thread)
    , m_pPacer(new FramePacer(this))
    , m_pMeter(new FrameMeter(this))
    , m_bShown(false)
    , m_fScale(FrameScale::maximum)
    , m_bFollowsFrameTime(false)
{
    setObjectName(QStringLiteral("AnimationSession"));
    connect(m_pPacer, &FramePacer::frameDue, this, &AnimationSession::frameDue);
    connect(m_pPacer, &FramePacer::runningChanged, this, &AnimationSession::runningChanged);
    connect(m_pMeter, &FrameMeter::measured, this, &AnimationSession::measured);
    // Connected after the signal is passed on, so directly connected listeners hear of a
    // measurement before the scale change it causes.
    connect(m_pMeter, &FrameMeter::measured, this,
            [this](double, double millisecondsPerFrame) { adjustScale(millisecondsPerFrame); });
    sessions.append(this);
}

AnimationSession::~AnimationSession()
{
    sessions.removeOne(this);
}

Renderer AnimationSession::renderer() const
{
    return m_renderer;
}

bool AnimationSession::isSoftware() const
{
    return !RendererTable::of(m_renderer).bOpenGL || RendererChoice::isSoftware();
}

void AnimationSession::setRenderer(Renderer renderer)
{
    m_renderer = renderer;
}

// The parts of one picture spanning the screens show one moment: their
// sessions share a clock, which starts with the first of their frames.
AnimationClock &AnimationSession::clock()
{
    // Made on first use and kept until the program ends, so it runs on when the session that first
    // asked for it is gone.
    static AnimationClock spanningClock;
    return m_choices.bSpanScreens ? spanningClock : m_clock;
}

void AnimationSession::setChoices(const PictureChoices &choices)
{
    m_choices = choices;
}

const PictureChoices &AnimationSession::choices() const
{
    return m_choices;
}

PicturePart AnimationSession::pictureAt(const QSize &pixels) const
{
    // The screen given by the host goes first. The window's screen serves while none is set, or
    // once that screen is gone and the QPointer has turned null; with neither, the surface shows
    // the whole picture.
    const QScreen *pScreen = m_pScreen ? m_pScreen.data() : m_pWindow ? m_pWindow->screen() : nullptr;
    if (!m_choices.bSpanScreens || !pScreen)
        return PicturePart(pixels);
    return PicturePart::within(deviceRect(pScreen), deviceBox(pScreen), 1.0).scaledTo(pixels);
}

void AnimationSession::setScreen(QScreen *pScreen)
{
    m_pScreen = pScreen;
}

void AnimationSession::setWindow(QWindow *pWindow)
{
    m_pWindow = pWindow;
    m_pPacer->setWindow(pWindow);
}

void AnimationSession::setShown(bool bShown)
{
    m_bShown = bShown;
    m_pPacer->setShown(bShown);
}

void AnimationSession::setSurfaceSize(const QSize &devicePixels)
{
    m_surfaceSize = devicePixels;
}

void AnimationSession::frameShown(qint64 busyNanoseconds)
{
    m_pMeter->frameShown(busyNanoseconds);
}

void AnimationSession::setFrameInterval(int iMilliseconds)
{
    m_pPacer->setFrameInterval(iMilliseconds);
}

int AnimationSession::frameInterval() const
{
    return m_pPacer->frameInterval();
}

void AnimationSession::setBatterySaver(bool bOn)
{
    m_pPacer->setBatterySaver(bOn);
}

bool AnimationSession::isRunning() const
{
    return m_pPacer->isRunning();
}

void AnimationSession::setFrameScale(qreal scale)
{
    // Cleared first, so that the next measurement does not replace the scale given by hand.
    m_bFollowsFrameTime = false;
    changeScale(FrameScale::clamped(scale));
}

qreal AnimationSession::frameScale() const
{
    return m_fScale;
}

void AnimationSession::followFrameTime()
{
    m_bFollowsFrameTime = true;
    // A fresh chooser, so that nothing it kept from an earlier automatic run affects this one.
    m_scaleChooser = FrameScale();
    changeScale(isSoftware() ? FrameScale::minimum : FrameScale::maximum);
}

int AnimationSession::surfacesSharingTheInterval()
{
    int shown = 0;
    for (const AnimationSession *pSession : std::as_const(sessions)) {
        const bool sharing = pSession->m_thread == Thread::Shared && pSession->m_bFollowsFrameTime;
        shown += sharing && pSession->m_bShown ? 1 : 0;
    }
    return shown;
}

void AnimationSession::adjustScale(double millisecondsPerFrame)
{
    if (!m_bFollowsFrameTime)
        return;
    m_scaleChooser.setSurfaceSize(m_surfaceSize);
    // A hidden session is not counted, yet a measurement may still reach it, so the count can be 0
    // and is raised to 1. A session on its own thread has the interval to itself.
    const int surfaces = m_thread == Thread::Shared ? qMax(1, surfacesSharingTheInterval()) : 1;
    const double chosen =
        m_scaleChooser.choose(isSoftware(), millisecondsPerFrame, m_fScale, frameInterval(), surfaces);
    // The threshold is relative to the present scale: at 0.5 it is 0.025, so a choice of 0.52 is
    // dropped and one of 0.53 is taken.
    if (qAbs(chosen - m_fScale) > smallestChange * m_fScale)
        changeScale(chosen);
}

void AnimationSession::changeScale(qreal scale)
{
    // Setting the scale it already has emits nothing, so listeners do not rebuild anything for an
    // unchanged size.
    if (qFuzzyCompare(scale, m_fScale))
        return;
    m_fScale = scale;
    emit frameScaleChanged(scale);
}
