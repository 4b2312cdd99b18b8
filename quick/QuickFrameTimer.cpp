#include "quick/QuickFrameTimer.h"

#include <QQuickWindow>

QuickFrameTimer::QuickFrameTimer(QObject *pParent)
    : QObject(pParent)
{
}

// The window's signals come on the scene graph's thread and are answered
// there (direct connections); only the time crosses to this thread.
void QuickFrameTimer::setWindow(QQuickWindow *pWindow)
{
    if (pWindow == m_pWindow)
        return;
    if (m_pWindow)
        m_pWindow->disconnect(this);
    m_pWindow = pWindow;
    if (!m_pWindow)
        return;
    connect(m_pWindow, &QQuickWindow::beforeSynchronizing, this, &QuickFrameTimer::frameStarted,
            Qt::DirectConnection);
    connect(m_pWindow, &QQuickWindow::afterFrameEnd, this, &QuickFrameTimer::frameEnded, Qt::DirectConnection);
}

void QuickFrameTimer::frameStarted()
{
    m_frame.start();
}

void QuickFrameTimer::frameEnded()
{
    if (!m_frame.isValid())
        return;
    const qint64 busy = m_frame.nsecsElapsed();
    m_frame.invalidate();
    QMetaObject::invokeMethod(this, [this, busy] { emit frameTimed(busy); }, Qt::QueuedConnection);
}
