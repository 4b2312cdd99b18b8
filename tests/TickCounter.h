#pragma once

#include <QEvent>
#include <QTimer>
#include <QtTest>

// Counts the timer ticks an object receives: given an animation widget's
// FramePacer, each is a moment the widget would draw.
class TickCounter : public QObject
{
public:
    explicit TickCounter(QObject *pWatched) { pWatched->installEventFilter(this); }

    int m_iTicks = 0;

    // The ticks while a reference timer of intervalMs ticks count times: the
    // event loop's pace, whatever the machine's load, is the measure. The
    // first reference tick lets what was under way finish. -1 if the
    // reference timer stalls.
    int ticksOver(int count, int intervalMs)
    {
        QTimer reference;
        int referenceTicks = 0;
        QObject::connect(&reference, &QTimer::timeout, [&] { ++referenceTicks; });
        reference.start(intervalMs);
        if (!QTest::qWaitFor([&] { return referenceTicks >= 1; }, 30000))
            return -1;
        const int before = m_iTicks;
        if (!QTest::qWaitFor([&] { return referenceTicks >= count + 1; }, 30000))
            return -1;
        return m_iTicks - before;
    }

protected:
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Timer)
            ++m_iTicks;
        return false;
    }
};
