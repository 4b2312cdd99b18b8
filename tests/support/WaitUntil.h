#pragma once

#include <QElapsedTimer>
#include <QThread>

// Polls condition every 50 ms until it holds or timeoutMs has passed; the
// timeout only bounds a failure, it is never waited out when all is well.
template<typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}
