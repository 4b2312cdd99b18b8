// The animation rests while nobody can see it: while its window is covered,
// unmapped or inside a host window that is unmapped, its frame timer stops,
// so nothing is drawn and nothing ticks whatever the frame interval; when it
// is seen again it shows the time the animation has reached meanwhile.

#include "core/QtApplication.h"
#include "platform/FramePacer.h"
#include "platform/HostWindow.h"
#include "platform/MonitorPower.h"
#include "platform/WindowWatch.h"
#include "animation/QtLumora.h"

#include "RenderProbe.h"
#include "TickCounter.h"

#include <QElapsedTimer>
#include <QWindow>
#include <QtTest>

// Xlib's macros last: they clash with Qt's names.
#include "OwnXHandlers.h"
#include <X11/Xlib.h>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(MonitorPower)

namespace {

struct DisplayCloser
{
    void operator()(Display *pDisplay) const { XCloseDisplay(pDisplay); }
};
using DisplayPointer = std::unique_ptr<Display, DisplayCloser>;

// Another client of the display, doing to windows what other programs do.
DisplayPointer otherClient()
{
    return DisplayPointer(XOpenDisplay(nullptr));
}

using Hiding = std::function<void(Display *, QWidget *, Window host, std::unique_ptr<QWidget> &cover)>;

} // namespace

Q_DECLARE_METATYPE(Hiding)

class TestRenderRest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void leavesTheProcessXHandlersAlone();
    void restsWhileUnseen_data();
    void restsWhileUnseen();
    void monitorPowerDecidesWhetherItIsSeen_data();
    void monitorPowerDecidesWhetherItIsSeen();
};

void TestRenderRest::initTestCase()
{
    OwnXHandlers::install();
}

// The pacer runs in other programs' processes (the wallpaper in a desktop
// shell): watching its window, asking about the monitor and about a window
// that is gone, it sets none of the process's Xlib handlers, and the errors
// of its requests reach none of them.
void TestRenderRest::leavesTheProcessXHandlersAlone()
{
    QWindow window;
    window.resize(160, 90);
    FramePacer pacer(nullptr);
    pacer.setWindow(&window);
    pacer.setShown(true);
    window.show();
    // Running, the pacer has found the window mapped and asked about the monitor.
    QTRY_VERIFY_WITH_TIMEOUT(pacer.isRunning(), 30000);

    DisplayPointer pDisplay = otherClient();
    QVERIFY(pDisplay);
    const Window gone = XCreateSimpleWindow(pDisplay.get(), DefaultRootWindow(pDisplay.get()), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(pDisplay.get(), gone);
    XSync(pDisplay.get(), False);
    WindowWatch::instance()->watch(WId(gone));
    QVERIFY(!HostWindow::exists(WId(gone)));
    QVERIFY(!HostWindow::clientSize(WId(gone)).isValid());
    HostWindow::setParent(window.winId(), WId(gone));

    QVERIFY2(OwnXHandlers::replaced().isEmpty(), qPrintable(OwnXHandlers::replaced()));
    QVERIFY2(!OwnXHandlers::errorResources().contains(gone), "an error about the window reached the process's handler");
}

void TestRenderRest::restsWhileUnseen_data()
{
    QTest::addColumn<Hiding>("hide");
    QTest::addColumn<Hiding>("reveal");

    QTest::newRow("covered by another window")
        << Hiding([](Display *, QWidget *, Window, std::unique_ptr<QWidget> &cover) {
               cover.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
               cover->setGeometry(20, 20, 240, 170);
               cover->show();
           })
        << Hiding([](Display *, QWidget *, Window, std::unique_ptr<QWidget> &cover) { cover.reset(); });
    QTest::newRow("unmapped by another program")
        << Hiding([](Display *pDisplay, QWidget *pWidget, Window, std::unique_ptr<QWidget> &) {
               XUnmapWindow(pDisplay, Window(pWidget->winId()));
               XFlush(pDisplay);
           })
        << Hiding([](Display *pDisplay, QWidget *pWidget, Window, std::unique_ptr<QWidget> &) {
               XMapWindow(pDisplay, Window(pWidget->winId()));
               XFlush(pDisplay);
           });
    QTest::newRow("inside a host window that is unmapped")
        << Hiding([](Display *pDisplay, QWidget *, Window host, std::unique_ptr<QWidget> &) {
               XUnmapWindow(pDisplay, host);
               XFlush(pDisplay);
           })
        << Hiding([](Display *pDisplay, QWidget *, Window host, std::unique_ptr<QWidget> &) {
               XMapWindow(pDisplay, host);
               XFlush(pDisplay);
           });
}

// At a frame interval of 0 a seen widget ticks at every turn of the event
// loop; an unseen one not at all.
void TestRenderRest::restsWhileUnseen()
{
    QFETCH(Hiding, hide);
    QFETCH(Hiding, reveal);
    DisplayPointer pDisplay = otherClient();
    QVERIFY(pDisplay);
    // The host of a preview: a window of another program that the widget
    // is placed in, as the preview mode does.
    const Window host = XCreateSimpleWindow(pDisplay.get(), DefaultRootWindow(pDisplay.get()), 40, 40, 160, 90, 0, 0, 0);
    XMapWindow(pDisplay.get(), host);
    XSync(pDisplay.get(), False);

    RenderProbe<QtLumora> widget(nullptr, Qt::FramelessWindowHint);
    widget.setFrameInterval(0);
    widget.resize(160, 90);
    HostWindow::setParent(widget.winId(), WId(host));
    TickCounter counter(widget.findChild<FramePacer *>());
    widget.show();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints >= 2, 30000);
    const int seenTicks = counter.ticksOver(10, 50);
    QVERIFY2(seenTicks >= 10, qPrintable(QString::number(seenTicks)));

    std::unique_ptr<QWidget> cover;
    hide(pDisplay.get(), &widget, host, cover);
    // The frame timer stops as soon as the display tells; then nothing ticks.
    QVERIFY(QTest::qWaitFor([&] { return counter.ticksOver(10, 50) == 0; }, 30000));
    const int paintsAtRest = widget.m_iPaints;
    const float timeAtRest = widget.m_fTime;
    QElapsedTimer rest;
    rest.start();
    QCOMPARE(counter.ticksOver(10, 50), 0);
    QCOMPARE(widget.m_iPaints, paintsAtRest);

    reveal(pDisplay.get(), &widget, host, cover);
    const qint64 restMilliseconds = rest.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(widget.m_iPaints > paintsAtRest + 2, 30000);
    // The animation went on while it rested: the first frame after it is at
    // least the rest later than the last one before.
    QVERIFY2(widget.m_fTime >= timeAtRest + restMilliseconds / 1000.f,
             qPrintable(QStringLiteral("%1 s after %2 s and a rest of %3 ms").arg(widget.m_fTime).arg(timeAtRest).arg(restMilliseconds)));
    widget.hide();
    XDestroyWindow(pDisplay.get(), host);
}

QTEST_MAIN(TestRenderRest)
// The monitor's power state as a display reports it: the animation rests
// only when power saving is on and the monitor has left the On level. A
// display that tells nothing, or has power saving switched off, counts as on
// (the X servers of these tests have no DPMS, so the rule is given the state).
void TestRenderRest::monitorPowerDecidesWhetherItIsSeen_data()
{
    QTest::addColumn<MonitorPower>("power");
    QTest::addColumn<bool>("on");

    using Level = MonitorPower::Level;
    QTest::newRow("not reported") << MonitorPower() << true;
    QTest::newRow("saving enabled, on") << MonitorPower::reported(true, Level::On) << true;
    QTest::newRow("saving enabled, standby") << MonitorPower::reported(true, Level::Standby) << false;
    QTest::newRow("saving enabled, suspend") << MonitorPower::reported(true, Level::Suspend) << false;
    QTest::newRow("saving enabled, off") << MonitorPower::reported(true, Level::Off) << false;
    QTest::newRow("saving disabled, level off") << MonitorPower::reported(false, Level::Off) << true;
}

void TestRenderRest::monitorPowerDecidesWhetherItIsSeen()
{
    QFETCH(MonitorPower, power);
    QFETCH(bool, on);
    QCOMPARE(power.isOn(), on);
}

#include "test_render_rest.moc"
