/*
 * Counts the shown frames and adds up their busy times, then reports both averages and starts over
 * with the first frame that comes at least half a second after the last start.
 */
#include "session/FrameMeter.h"

namespace {

const qint64 reportPeriodNanoseconds = 500 * 1000 * 1000;

} // namespace

FrameMeter::FrameMeter(QObject *pParent)
    : QObject(pParent)
    , m_iFrames(0)
    , m_iBusyNanoseconds(0)
{
    setObjectName(QStringLiteral("FrameMeter"));
}

void FrameMeter::frameShown(qint64 busyNanoseconds)
{
    // The first frame only starts the count: it also built the programs.
    if (!m_period.isValid()) {
        m_period.start();
        return;
    }
    m_iBusyNanoseconds += busyNanoseconds;
    ++m_iFrames;
    const qint64 period = m_period.nsecsElapsed();
    if (period < reportPeriodNanoseconds)
        return;
    // 30 frames in 0.5 seconds with 240 ms of work give 60 frames per second and 8 ms per frame.
    // The frame just counted keeps the divisor above zero.
    emit measured(m_iFrames * 1e9 / double(period), m_iBusyNanoseconds / 1e6 / m_iFrames);
    m_period.start();
    m_iFrames = 0;
    m_iBusyNanoseconds = 0;
}
