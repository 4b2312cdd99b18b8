/*
 * Runs one timer whose state follows from the settings, the window and the power source. Setters,
 * expose events and the signals of PowerSource and WindowWatch lead to pace(), which compares what
 * is wanted with what runs and starts, restarts or stops the timer. Code that changes an input of
 * isSeen() or frameInterval() must call pace() afterwards.
 */
#include "platform/FramePacer.h"

#include "core/SettingsTable.h"

#include "platform/PowerSource.h"
#include "platform/WindowWatch.h"

#include <QTimerEvent>
#include <QWindow>

namespace {

constexpr int defaultFrameIntervalMs = int(SettingsTable::setting(SettingKey::Delay).defaultValue) / 1000;

} // namespace

// Nothing beats yet: without a window and setShown(true), isSeen() is false.
FramePacer::FramePacer(QObject *pParent)
    : QObject(pParent)
    , m_iTimerIntervalMs(-1)
    , m_bShown(false)
    , m_iFrameIntervalMs(defaultFrameIntervalMs)
    , m_bBatterySaver(SettingsTable::setting(SettingKey::BatterySaver).defaultValue != 0)
{
    setObjectName(QStringLiteral("FramePacer"));
    connect(PowerSource::instance(), &PowerSource::changed, this, &FramePacer::pace);
    connect(WindowWatch::instance(), &WindowWatch::changed, this, &FramePacer::pace);
}

void FramePacer::setWindow(QWindow *pWindow)
{
    if (pWindow == m_pWindow)
        return;
    if (m_pWindow)
        m_pWindow->removeEventFilter(this);
    m_pWindow = pWindow;
    if (m_pWindow) {
        m_pWindow->installEventFilter(this);
        WindowWatch::instance()->watch(m_pWindow->winId());
    }
    pace();
}

void FramePacer::setShown(bool bShown)
{
    m_bShown = bShown;
    pace();
}

void FramePacer::setFrameInterval(int iMilliseconds)
{
    m_iFrameIntervalMs = qMax(0, iMilliseconds);
    pace();
}

int FramePacer::frameInterval() const
{
    const bool saving = m_bBatterySaver && PowerSource::instance()->isOnBattery();
    // 40 ms becomes 80 on battery, while 0 stays 0.
    return saving ? 2 * m_iFrameIntervalMs : m_iFrameIntervalMs;
}

void FramePacer::setBatterySaver(bool bOn)
{
    m_bBatterySaver = bOn;
    pace();
}

bool FramePacer::isRunning() const
{
    return m_timer.isActive();
}

bool FramePacer::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == m_pWindow && pEvent->type() == QEvent::Expose)
        pace();
    // The event is only observed; the window still gets it.
    return QObject::eventFilter(pWatched, pEvent);
}

void FramePacer::timerEvent(QTimerEvent *pEvent)
{
    QObject::timerEvent(pEvent);
    if (pEvent->timerId() == m_timer.timerId())
        emit frameDue();
}

bool FramePacer::isSeen() const
{
    // The null check must come before the window is used, as the QPointer clears itself when the
    // window is destroyed.
    return m_bShown && m_pWindow && m_pWindow->isExposed() && WindowWatch::instance()->isSeen(m_pWindow->winId());
}

// May be called at any time: a running timer with the right interval is left alone, so repeated
// calls do not put off the next frame.
void FramePacer::pace()
{
    const bool wasRunning = m_timer.isActive();
    if (!isSeen()) {
        m_timer.stop();
    } else if (!wasRunning || m_iTimerIntervalMs != frameInterval()) {
        // Precise: a coarse timer may come early, and the interval is a cap.
        m_iTimerIntervalMs = frameInterval();
        m_timer.start(m_iTimerIntervalMs, Qt::PreciseTimer, this);
        // A mere change of interval gives no extra frame.
        if (!wasRunning)
            emit frameDue();
    }
    if (m_timer.isActive() != wasRunning)
        emit runningChanged(m_timer.isActive());
}
