#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <optional>

// The animation's time: it starts with the first frame, once, and runs on
// while nothing is drawn, so an animation that comes back shows the time it
// has reached. Stopped at a time, it answers that time (a still picture of
// the animation, for tools and tests).
class AnimationClock
{
public:
    // Starts the clock; later calls leave it running.
    void start();
    // Whole milliseconds since the start; 0 before it.
    qint64 milliseconds() const;
    void stopAt(qint64 iMilliseconds);

private:
    QElapsedTimer m_timer;
    std::optional<qint64> m_stoppedAt;
};
