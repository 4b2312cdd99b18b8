#include "framerate/QtFrameMeter.h"

#include <QEvent>
#include "animation/QtLumora.h"

namespace {

const qint64 reportPeriodNanoseconds = 500 * 1000 * 1000;

} // namespace

QtFrameMeter::QtFrameMeter(QtLumora *pWidget)
    : QObject(pWidget)
    , m_iFrames(0)
    , m_iBusyNanoseconds(0)
{
    setObjectName(QStringLiteral("QtFrameMeter"));
    pWidget->view()->installEventFilter(this);
    connect(pWidget, &QtLumora::frameShown, this, &QtFrameMeter::frameSwapped);
}

// The view draws its frame while it handles the paint event.
bool QtFrameMeter::eventFilter(QObject *, QEvent *pEvent)
{
    if (pEvent->type() == QEvent::Paint && !m_frame.isValid())
        m_frame.start();
    return false;
}

void QtFrameMeter::frameSwapped()
{
    if (!m_frame.isValid())
        return;
    const qint64 busy = m_frame.nsecsElapsed();
    m_frame.invalidate();
    // The first frame only starts the count: it also built the program.
    if (!m_period.isValid()) {
        m_period.start();
        return;
    }
    m_iBusyNanoseconds += busy;
    ++m_iFrames;
    const qint64 period = m_period.nsecsElapsed();
    if (period < reportPeriodNanoseconds)
        return;
    emit measured(m_iFrames * 1e9 / double(period), m_iBusyNanoseconds / 1e6 / m_iFrames);
    m_period.start();
    m_iFrames = 0;
    m_iBusyNanoseconds = 0;
}
