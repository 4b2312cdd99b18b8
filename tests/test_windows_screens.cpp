// Run mode while monitors are plugged in and out: the program started with
// the run switch on an X server whose monitors come and go through RandR
// (Xorg with the dummy driver), looked at through Xlib.

#include "tests/support/LumoraProcess.h"
#include "tests/support/MonitorCoverage.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/XSession.h"

#include <QtTest>

#include <algorithm>

namespace {

// Small monitors keep the software-rendered animation cheap.
const QSize monitorMode(640, 480);
const QSize largerMode(800, 600);
const int coveredMs = 60000;
// The program ends after its current frame; on a busy machine, with the
// sanitizers, a frame can take seconds.
const int endMs = 15000;

QRect monitorAt(int x)
{
    return QRect(QPoint(x, 0), monitorMode);
}

} // namespace

class TestWindowsScreens : public QObject
{
    Q_OBJECT

private slots:
    void windowsFollowTheMonitors_data();
    void windowsFollowTheMonitors();

private:
    bool coversExactly(const QVector<QRect> &monitors);
    bool showsThePicture(const QRect &monitor);

    QScopedPointer<XSession> m_pSession;
    QScopedPointer<LumoraProcess> m_pLumora;
    QString m_sCovered;
    QString m_sPictureFault;
};

bool TestWindowsScreens::coversExactly(const QVector<QRect> &monitors)
{
    m_sCovered = MonitorCoverage::fault(*m_pSession, m_pLumora->processId(), monitors);
    return m_sCovered.isEmpty();
}

bool TestWindowsScreens::showsThePicture(const QRect &monitor)
{
    m_sPictureFault = PictureCheck::fault(m_pSession->grab(monitor));
    return m_sPictureFault.isEmpty();
}

void TestWindowsScreens::windowsFollowTheMonitors_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("endByKey");

    QTest::newRow("without a window manager, ended by SIGTERM") << false << false;
    QTest::newRow("under a window manager, ended by a key") << true << true;
}

void TestWindowsScreens::windowsFollowTheMonitors()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, endByKey);

    m_pSession.reset(new XSession);
    // Xorg needs root, or a setuid wrapper, to start on its own.
    QVERIFY2(m_pSession->startWithMonitors({monitorMode, largerMode}, windowManager),
             "Xorg with the dummy driver did not start");
    QVERIFY(m_pSession->plugMonitor("DUMMY1", {"--right-of", "DUMMY0"}));
    QVector<QRect> monitors = m_pSession->monitors();
    QCOMPARE(MonitorCoverage::sortedByPosition(monitors), (QVector<QRect>{monitorAt(0), monitorAt(640)}));

    m_pLumora.reset(new LumoraProcess);
    m_pLumora->start(*m_pSession, {"/s"});
    QVERIFY2(waitUntil([&] { return coversExactly(monitors); }, coveredMs), qPrintable(m_sCovered));

    // A monitor plugged in: covered, and showing the animation.
    QElapsedTimer sincePlugged;
    sincePlugged.start();
    QVERIFY(m_pSession->plugMonitor("DUMMY2", {"--right-of", "DUMMY1"}));
    monitors = m_pSession->monitors();
    QCOMPARE(monitors.size(), 3);
    QVERIFY(monitors.contains(monitorAt(1280)));
    QVERIFY2(waitUntil([&] { return coversExactly(monitors); }, coveredMs), qPrintable(m_sCovered));
    const qint64 coveredAfterMs = sincePlugged.elapsed();
    QVERIFY2(waitUntil([&] { return showsThePicture(monitorAt(1280)); }, coveredMs), qPrintable(m_sPictureFault));
    qInfo("monitor plugged in: covered after %lld ms, the animation shown after %lld ms", coveredAfterMs,
          sincePlugged.elapsed());

    // The first monitor, the primary one, unplugged: its window goes, the
    // others follow their monitors, the program goes on.
    QVERIFY(m_pSession->setMonitor("DUMMY0", {"--off"}));
    monitors = m_pSession->monitors();
    QCOMPARE(monitors.size(), 2);
    QVERIFY2(waitUntil([&] { return coversExactly(monitors); }, coveredMs), qPrintable(m_sCovered));
    QVERIFY2(m_pLumora->isRunning(), qPrintable(m_pLumora->errorOutput()));

    // A new mode: the window follows the monitor's new size.
    QVERIFY(m_pSession->setMonitor("DUMMY2", {"--mode", "800x600"}));
    monitors = m_pSession->monitors();
    const auto larger = std::find_if(monitors.cbegin(), monitors.cend(),
                                     [](const QRect &monitor) { return monitor.size() == largerMode; });
    QVERIFY(larger != monitors.cend());
    QVERIFY2(waitUntil([&] { return coversExactly(monitors); }, coveredMs), qPrintable(m_sCovered));
    QVERIFY2(waitUntil([&] { return showsThePicture(*larger); }, coveredMs), qPrintable(m_sPictureFault));
    QVERIFY2(m_pLumora->isRunning(), qPrintable(m_pLumora->errorOutput()));

    if (endByKey) {
        const XSession::XWindow window = m_pSession->windowsOf(m_pLumora->processId(), 0).value(0);
        QVERIFY(m_pSession->xdotool({"windowactivate", "--sync", QString::number(window)}));
        QVERIFY(m_pSession->xdotool({"key", "a"}));
    } else {
        m_pLumora->terminate();
    }
    QVERIFY2(m_pLumora->endsWithZeroWithin(endMs), qPrintable(m_pLumora->errorOutput()));
}

QTEST_GUILESS_MAIN(TestWindowsScreens)

#include "test_windows_screens.moc"
