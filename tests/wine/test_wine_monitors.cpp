// lumora.scr under Wine on a desktop of several monitors: Xorg's dummy driver
// with three RandR outputs of different sizes, one of them left of the
// primary, each a Windows monitor to Wine. Run mode covers every monitor
// with the animation, at start and when a monitor is plugged in, and leaves
// no window behind for one unplugged; the preview stays in its host on any
// monitor, and the settings dialog opens on the primary one. With the stored
// choice "span" the monitors' windows join into one picture over their
// bounding box.

#include "tests/support/PictureCheck.h"
#include "tests/support/MonitorCoverage.h"
#include "tests/wine/WinePrefix.h"

#include <QScopeGuard>
#include <QtTest>

namespace {

// Small monitors keep the software-rendered animation cheap; no two of the
// first three have the same size, all have the picture check's 4:3 shape. The primary monitor's mode comes first:
// DUMMY0, the primary, is on from the start.
const QSize primaryMode(800, 600);
const QSize leftMode(640, 480);
const QSize rightMode(1024, 768);
const QString primaryOutput = QStringLiteral("DUMMY0");
const QString leftOutput = QStringLiteral("DUMMY1");
const QString rightOutput = QStringLiteral("DUMMY2");
const QString pluggedOutput = QStringLiteral("DUMMY3");
const QSize hostClientSize(320, 200);
// A bright particle: Wine's software OpenGL on several monitors keeps the
// frames' scale low, and the main particle's core, scaled up, below white.
const int brightParticle = 200;
// Where the preview host's window goes on its monitor: room for the frame.
const QPoint hostOffset(40, 60);
// A first start in a prefix sets up its Windows session, with the software
// renderer on a loaded machine.
const int shownMs = 90000;
const int endMs = 15000;

QString modeName(const QSize &mode)
{
    return QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height());
}

} // namespace

class TestWineMonitors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyMonitorCoveredAndInputOnAnyEndsIt_data();
    void everyMonitorCoveredAndInputOnAnyEndsIt();
    void pluggedMonitorCoveredUnpluggedOneLeavesNoWindow();
    void unpluggedMonitorLeftOfThePrimaryLeavesTheOthersCovered();
    void previewStaysInsideItsHost_data();
    void previewStaysInsideItsHost();
    void settingsOpenOnThePrimaryMonitor();
    void monitorsJoinIntoOnePictureWhenStoredSo_data();
    void monitorsJoinIntoOnePictureWhenStoredSo();

private:
    bool startDesktop();
    bool startSaver(const QStringList &arguments);
    // A fourth monitor, the size of the left one, right of the others.
    bool plugFourthMonitor();
    bool coversTheMonitors();
    bool showsThePicture(const QRect &area);
    QString pictureFaultsOfTheMonitors();
    bool showsOnePicture();
    QImage desktop() const;
    // Windows' coordinates of a point of the X screen: Windows puts the
    // primary monitor's top-left corner at 0,0.
    QPoint windowsPoint(const QPoint &xPoint);
    XSession::XWindow windowOn(const QRect &monitor) const;
    bool endsByInputOn(const QString &input, const QRect &monitor);
    // Keeps what the desktop shows next to the test, to be looked at.
    void saveDesktop(const QString &name) const;

    WinePrefix m_prefix;
    QScopedPointer<XSession> m_pSession;
    QScopedPointer<WineProcess> m_pLumora;
    QScopedPointer<WineProcess> m_pHost;
    QVector<QRect> m_monitors;
    QString m_sFault;
};

void TestWineMonitors::initTestCase()
{
    QVERIFY(m_prefix.create());
}

void TestWineMonitors::cleanup()
{
    m_pLumora.reset();
    m_pHost.reset();
    m_prefix.stopPrograms();
    m_pSession.reset();
    m_monitors.clear();
}

// The primary monitor with one left of it and a larger one right of it.
bool TestWineMonitors::startDesktop()
{
    m_pSession.reset(new XSession);
    // Xorg needs root, or a setuid wrapper, to start on its own.
    if (!m_pSession->startWithMonitors({primaryMode, leftMode, rightMode}, true)
        || !m_pSession->plugMonitor(leftOutput, {"--mode", modeName(leftMode), "--left-of", primaryOutput})
        || !m_pSession->plugMonitor(rightOutput, {"--mode", modeName(rightMode), "--right-of", primaryOutput})
        || !m_pSession->setMonitor(primaryOutput, {"--primary"}))
        return false;
    m_monitors = m_pSession->monitors();
    const QRect primary = m_pSession->monitor(primaryOutput);
    const QRect left = m_pSession->monitor(leftOutput);
    return m_monitors.size() == 3 && left.right() < primary.left() && primary.size() == primaryMode
        && left.size() == leftMode && m_pSession->monitor(rightOutput).size() == rightMode;
}

bool TestWineMonitors::startSaver(const QStringList &arguments)
{
    m_pLumora.reset(new WineProcess);
    m_pLumora->start(m_prefix, m_pSession.data(), arguments);
    return m_pLumora->isRunning();
}

bool TestWineMonitors::plugFourthMonitor()
{
    if (!m_pSession->plugMonitor(pluggedOutput, {"--mode", modeName(leftMode), "--right-of", rightOutput}))
        return false;
    m_monitors = m_pSession->monitors();
    return m_monitors.size() == 4;
}

bool TestWineMonitors::coversTheMonitors()
{
    m_sFault = MonitorCoverage::fault(*m_pSession, m_pLumora->processId(), m_monitors);
    return m_sFault.isEmpty();
}

bool TestWineMonitors::showsThePicture(const QRect &area)
{
    m_sFault = PictureCheck::fault(m_pSession->grab(area), brightParticle);
    return m_sFault.isEmpty();
}

// Empty when every monitor shows the animation.
QString TestWineMonitors::pictureFaultsOfTheMonitors()
{
    QStringList faults;
    for (const QRect &monitor : std::as_const(m_monitors)) {
        if (!showsThePicture(monitor))
            faults << QStringLiteral("monitor at %1,%2: %3").arg(monitor.x()).arg(monitor.y()).arg(m_sFault);
    }
    m_sFault = faults.join(QStringLiteral("; "));
    return m_sFault;
}

// Joined, and the animation under way (its main particle out).
bool TestWineMonitors::showsOnePicture()
{
    const QImage image = desktop();
    m_sFault = PictureCheck::spanFault(image, m_monitors);
    if (m_sFault.isEmpty())
        m_sFault = PictureCheck::particleFault(image, brightParticle);
    return m_sFault.isEmpty();
}

QImage TestWineMonitors::desktop() const
{
    QRect box;
    for (const QRect &monitor : m_pSession->monitors())
        box |= monitor;
    return m_pSession->grab(box);
}

QPoint TestWineMonitors::windowsPoint(const QPoint &xPoint)
{
    return xPoint - m_pSession->monitor(primaryOutput).topLeft();
}

XSession::XWindow TestWineMonitors::windowOn(const QRect &monitor) const
{
    for (const XSession::XWindow window : m_pSession->windowsOf(m_pLumora->processId(), 0)) {
        if (m_pSession->rootGeometry(window) == monitor)
            return window;
    }
    return 0;
}

// The pointer goes to the monitor's middle, where it must not be seen; then
// "key" gives that monitor's window the keyboard and types a key, "click"
// clicks there.
bool TestWineMonitors::endsByInputOn(const QString &input, const QRect &monitor)
{
    const XSession::XWindow window = windowOn(monitor);
    const QPoint middle = monitor.center();
    if (!window
        || !m_pSession->xdotool({"mousemove", "--sync", QString::number(middle.x()), QString::number(middle.y())})
        || !wineProgramTookIn(*m_pSession, window)) {
        qWarning("no window on the monitor at %d,%d, or it did not take the pointer in", monitor.x(), monitor.y());
        return false;
    }
    if (!waitUntil([&] { return !m_pSession->cursorHasVisiblePixels(); }, endMs)) {
        qWarning("the pointer is seen on the monitor at %d,%d", monitor.x(), monitor.y());
        return false;
    }
    const bool sent = input == QLatin1String("key")
        ? m_pSession->xdotool({"windowactivate", "--sync", QString::number(window)})
            && wineProgramTookIn(*m_pSession, window)
            && m_pSession->xdotool({"key", "a"})
        : m_pSession->xdotool({"click", "1"});
    return sent && m_pLumora->endsWithZeroWithin(endMs);
}

void TestWineMonitors::saveDesktop(const QString &name) const
{
    desktop().save(QStringLiteral("test_wine_monitors-%1.png").arg(name));
}

void TestWineMonitors::everyMonitorCoveredAndInputOnAnyEndsIt_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("a key on the monitor left of the primary") << "key" << leftOutput;
    QTest::newRow("a click on the monitor right of the primary") << "click" << rightOutput;
}

void TestWineMonitors::everyMonitorCoveredAndInputOnAnyEndsIt()
{
    QFETCH(QString, input);
    QFETCH(QString, output);

    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    QVERIFY(startSaver({"/s"}));
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    QVERIFY2(waitUntil([&] { return pictureFaultsOfTheMonitors().isEmpty(); }, shownMs), qPrintable(m_sFault));
    saveDesktop(QStringLiteral("start"));
    QVERIFY(endsByInputOn(input, m_pSession->monitor(output)));
}

void TestWineMonitors::pluggedMonitorCoveredUnpluggedOneLeavesNoWindow()
{
    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    QVERIFY(startSaver({"/s"}));
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));

    QElapsedTimer sincePlugged;
    sincePlugged.start();
    QVERIFY(plugFourthMonitor());
    const QRect plugged = m_pSession->monitor(pluggedOutput);
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    const qint64 coveredAfterMs = sincePlugged.elapsed();
    QVERIFY2(waitUntil([&] { return showsThePicture(plugged); }, shownMs), qPrintable(m_sFault));
    qInfo("monitor plugged in: covered after %lld ms, the animation shown after %lld ms", coveredAfterMs,
          sincePlugged.elapsed());
    saveDesktop(QStringLiteral("plugged"));

    QVERIFY(m_pSession->setMonitor(pluggedOutput, {"--off"}));
    m_monitors = m_pSession->monitors();
    QCOMPARE(m_monitors.size(), 3);
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    QVERIFY2(m_pLumora->isRunning(), qPrintable(m_pLumora->errorOutput()));

    QVERIFY(endsByInputOn(QStringLiteral("click"), m_pSession->monitor(leftOutput)));
}

// With four monitors, the one left of the primary goes: the desktop's
// top-left corner moves right, by X's coordinates every remaining monitor
// moves left (by Windows' the primary stays at 0,0), and the window manager
// fits the full-screen windows to the monitors anew, each where most of it
// now lies.
void TestWineMonitors::unpluggedMonitorLeftOfThePrimaryLeavesTheOthersCovered()
{
    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    QVERIFY(startSaver({"/s"}));
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    QVERIFY(plugFourthMonitor());
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));

    QVERIFY(m_pSession->setMonitor(leftOutput, {"--off"}));
    m_monitors = m_pSession->monitors();
    QCOMPARE(m_monitors.size(), 3);
    QCOMPARE(m_pSession->monitor(primaryOutput).topLeft(), QPoint(0, 0));
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    QVERIFY2(waitUntil([&] { return pictureFaultsOfTheMonitors().isEmpty(); }, shownMs), qPrintable(m_sFault));
    saveDesktop(QStringLiteral("left-unplugged"));
    QVERIFY2(m_pLumora->isRunning(), qPrintable(m_pLumora->errorOutput()));

    QVERIFY(endsByInputOn(QStringLiteral("key"), m_pSession->monitor(primaryOutput)));
}

void TestWineMonitors::previewStaysInsideItsHost_data()
{
    QTest::addColumn<QString>("output");

    QTest::newRow("host on the monitor left of the primary") << leftOutput;
    QTest::newRow("host on the monitor right of the primary") << rightOutput;
}

void TestWineMonitors::previewStaysInsideItsHost()
{
    QFETCH(QString, output);

    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    const QRect monitor = m_pSession->monitor(output);
    const QPoint position = windowsPoint(monitor.topLeft() + hostOffset);
    m_pHost.reset(new WineProcess(QStringLiteral(LUMORA_PREVIEW_HOST)));
    m_pHost->start(m_prefix, m_pSession.data(),
                   {WinePrefix::windowsPath(QStringLiteral(LUMORA_SCR)), QString::number(hostClientSize.width()),
                    QString::number(hostClientSize.height()), QString::number(position.x()),
                    QString::number(position.y())});
    // "host <window> <x> <y>": where the client area is, in Windows' coordinates.
    const QStringList host = m_pHost->nextLine(shownMs).split(QLatin1Char(' '));
    QCOMPARE(host.size(), 4);
    const QRect clientArea(QPoint(host.at(2).toInt(), host.at(3).toInt()) + m_pSession->monitor(primaryOutput).topLeft(),
                           hostClientSize);
    QVERIFY2(monitor.contains(clientArea), "the host's window is not on the monitor chosen for it");

    // Wine shows nothing of what OpenGL draws in another process's child
    // window (the host's client area stays red in a screenshot): the child's
    // place and style are what can be checked.
    const QString child = QStringLiteral("child 0 0 %1 %2 1").arg(hostClientSize.width()).arg(hostClientSize.height());
    QCOMPARE(m_pHost->nextLine(shownMs), child);

    m_pHost->write("close\n");
    const QString end = m_pHost->nextLine(2 * endMs);
    QVERIFY2(end.startsWith("saver-exit 0 "), qPrintable(end));
    QVERIFY(m_pHost->endsWithZeroWithin(endMs));
}

void TestWineMonitors::settingsOpenOnThePrimaryMonitor()
{
    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    QVERIFY(startSaver({"/c"}));
    const qint64 pid = m_pLumora->processId();
    QVERIFY(waitUntil([&] { return m_pSession->windowsOf(pid, 0).size() == 1; }, shownMs));
    const XSession::XWindow dialog = m_pSession->windowsOf(pid, 0).value(0);
    const QRect primary = m_pSession->monitor(primaryOutput);
    QVERIFY2(primary.contains(m_pSession->rootGeometry(dialog)),
             qPrintable(QStringLiteral("dialog at %1,%2 outside the primary monitor at %3,%4")
                            .arg(m_pSession->rootGeometry(dialog).x())
                            .arg(m_pSession->rootGeometry(dialog).y())
                            .arg(primary.x())
                            .arg(primary.y())));

    QVERIFY(m_pSession->xdotool({"windowactivate", "--sync", QString::number(dialog)}));
    QVERIFY(pingWineWindow(*m_pSession, dialog));
    QVERIFY(m_pSession->xdotool({"key", "Escape"}));
    QVERIFY(m_pLumora->endsWithZeroWithin(endMs));
}

void TestWineMonitors::monitorsJoinIntoOnePictureWhenStoredSo_data()
{
    QTest::addColumn<QString>("monitors");

    QTest::newRow("span") << QStringLiteral("span");
    QTest::newRow("each") << QStringLiteral("each");
}

// The three monitors differ in size: the left one's top rows meet the
// primary's, the primary's the right one's. Windows measures the box from
// the monitor left of the primary, at negative coordinates.
void TestWineMonitors::monitorsJoinIntoOnePictureWhenStoredSo()
{
    QFETCH(QString, monitors);

    QVERIFY(m_prefix.store(QStringLiteral("monitors"), monitors));
    const auto forget = qScopeGuard([this] { m_prefix.forget(QStringLiteral("monitors")); });
    QVERIFY2(startDesktop(), "Xorg with the dummy driver and three monitors did not start");
    QVERIFY(startSaver({"/s"}));
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));
    if (monitors == QLatin1String("span")) {
        QVERIFY2(waitUntil([&] { return showsOnePicture(); }, shownMs), qPrintable(m_sFault));
    } else {
        QVERIFY2(waitUntil([&] { return pictureFaultsOfTheMonitors().isEmpty(); }, shownMs), qPrintable(m_sFault));
        m_sFault = PictureCheck::spanFault(desktop(), m_monitors);
        QVERIFY2(!m_sFault.isEmpty(), "monitors that each show a picture of their own pass as one picture");
        qInfo("each monitor its own picture: %s", qPrintable(m_sFault));
    }
    saveDesktop(monitors);
    QVERIFY(endsByInputOn(QStringLiteral("click"), m_pSession->monitor(primaryOutput)));
}

QTEST_GUILESS_MAIN(TestWineMonitors)

#include "test_wine_monitors.moc"
