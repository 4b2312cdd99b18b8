// The animation rests while nobody can see it: while the monitor sleeps or
// its window is unmapped or covered its timer ticks draw nothing, and when it
// is seen again it shows the time the animation has reached meanwhile.

#include "core/QtApplication.h"
#include "render/QtLumora.h"

#include "RenderProbe.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// The widget with the answer to "can it be seen?" in the test's hands, in
// place of the display's.
class SeenSwitch : public QtLumora
{
public:
    SeenSwitch()
        : QtLumora(nullptr, Qt::WindowFlags())
    {
    }

    bool m_bSeen = true;

protected:
    bool isSeen() const override { return m_bSeen; }
};

// Counts the widget's timer ticks: each is a moment it would have drawn.
class TickCounter : public QObject
{
public:
    explicit TickCounter(QObject *pWidget) { pWidget->installEventFilter(this); }

    int m_iTicks = 0;

protected:
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Timer)
            ++m_iTicks;
        return false;
    }
};

// Waits for ticks more timer ticks of the widget.
bool waitForTicks(TickCounter &counter, int ticks)
{
    const int until = counter.m_iTicks + ticks;
    return QTest::qWaitFor([&] { return counter.m_iTicks >= until; }, 30000);
}

} // namespace

class TestRenderRest : public QObject
{
    Q_OBJECT

private slots:
    void restsWhileUnseenAndResumesAtTheRightTime();
    void coveredWindowIsNotDrawn();
};

void TestRenderRest::restsWhileUnseenAndResumesAtTheRightTime()
{
    RenderProbe<SeenSwitch> widget;
    widget.resize(160, 90);
    TickCounter counter(&widget);
    widget.show();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints >= 2, 30000);

    widget.m_bSeen = false;
    // A frame asked for before may still come; after that, ticks draw nothing.
    QVERIFY(waitForTicks(counter, 2));
    const int paintsAtRest = widget.m_iPaints;
    const float timeAtRest = widget.m_fTime;
    QElapsedTimer rest;
    rest.start();
    QVERIFY(waitForTicks(counter, 10));
    QCOMPARE(widget.m_iPaints, paintsAtRest);

    widget.m_bSeen = true;
    const qint64 restMilliseconds = rest.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints > paintsAtRest, 30000);
    // The animation went on while it rested: the first frame after it is at
    // least the rest later than the last one before.
    QVERIFY2(widget.m_fTime >= timeAtRest + restMilliseconds / 1000.f,
             qPrintable(QStringLiteral("%1 s after %2 s and a rest of %3 ms").arg(widget.m_fTime).arg(timeAtRest).arg(restMilliseconds)));
}

// The real question to the X server: a window over the whole widget stops
// its frames, and taking it away brings them back.
void TestRenderRest::coveredWindowIsNotDrawn()
{
    RenderProbe<QtLumora> widget(nullptr, Qt::FramelessWindowHint);
    widget.setGeometry(40, 40, 160, 90);
    TickCounter counter(&widget);
    widget.show();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints >= 2, 30000);
    // The first tick's question asks the server to report the covering.
    QVERIFY(waitForTicks(counter, 1));

    QWidget cover(nullptr, Qt::FramelessWindowHint);
    cover.setGeometry(20, 20, 200, 130);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QVERIFY(waitForTicks(counter, 3));
    const int paintsCovered = widget.m_iPaints;
    QVERIFY(waitForTicks(counter, 10));
    QCOMPARE(widget.m_iPaints, paintsCovered);

    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints > paintsCovered + 2, 30000);
}

QTEST_MAIN(TestRenderRest)
#include "test_render_rest.moc"
