/*
 * Measures the time since the first start, unless stopAt has set a time, which then takes
 * precedence.
 */
#include "picture/AnimationClock.h"

void AnimationClock::start()
{
    if (!m_timer.isValid())
        m_timer.start();
}

qint64 AnimationClock::milliseconds() const
{
    if (m_stoppedAt)
        return *m_stoppedAt;
    return m_timer.isValid() ? m_timer.elapsed() : 0;
}

void AnimationClock::stopAt(qint64 iMilliseconds)
{
    m_stoppedAt = iMilliseconds;
}
