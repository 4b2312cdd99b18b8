/*
 * Times a window's frames and reports their mean cost. The frame handlers run on the rendering
 * thread and add each frame's time to two atomic sums, which a timer on this object's own thread
 * empties every 500 ms to emit the average.
 */
#include "quick/QuickFrameMeter.h"

#include <QQuickWindow>

namespace {

const int reportIntervalMs = 500;

} // namespace

QuickFrameMeter::QuickFrameMeter(QObject *pParent)
    : QObject(pParent)
    , m_busyNanoseconds(0)
    , m_frames(0)
{
    m_reportTimer.setInterval(reportIntervalMs);
    connect(&m_reportTimer, &QTimer::timeout, this, &QuickFrameMeter::report);
    m_reportTimer.start();
}

// The window's signals come on the scene graph's thread and are answered
// there (direct connections); only the sums cross to this thread.
void QuickFrameMeter::setWindow(QQuickWindow *pWindow)
{
    if (pWindow == m_pWindow)
        return;
    if (m_pWindow)
        m_pWindow->disconnect(this);
    m_pWindow = pWindow;
    if (!m_pWindow)
        return;
    connect(m_pWindow, &QQuickWindow::beforeSynchronizing, this, &QuickFrameMeter::frameStarted,
            Qt::DirectConnection);
    connect(m_pWindow, &QQuickWindow::afterFrameEnd, this, &QuickFrameMeter::frameEnded, Qt::DirectConnection);
}

void QuickFrameMeter::frameStarted()
{
    m_frame.start();
}

void QuickFrameMeter::frameEnded()
{
    // An end whose start was not seen, as when the window is connected in mid-frame, is not
    // counted.
    if (!m_frame.isValid())
        return;
    m_busyNanoseconds += m_frame.nsecsElapsed();
    ++m_frames;
    m_frame.invalidate();
}

void QuickFrameMeter::report()
{
    const int frames = m_frames.exchange(0);
    const qint64 busy = m_busyNanoseconds.exchange(0);
    // 30,000,000 ns over 3 frames give 10 ms; a period without frames emits nothing, so the
    // division never meets zero.
    if (frames > 0)
        emit measured(double(busy) / 1e6 / frames);
}
