// On battery power the animation draws half as many frames, and comes back
// to its rate when the power is plugged in, as UPower on the system bus
// tells. The system bus here is a private one with a mock UPower on it.

#include "core/QtApplication.h"
#include "platform/FramePacer.h"
#include "animation/QtLumora.h"

#include "TickCounter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QtTest>

namespace {

const char *const upowerService = "org.freedesktop.UPower";

} // namespace

class TestRenderBattery : public QObject
{
    Q_OBJECT

public:
    explicit TestRenderBattery(QProcess *pBus)
        : m_pBus(pBus)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameIntervalFollowsThePower();
    void saverOffKeepsTheRate();

private:
    void setOnBattery(bool bOnBattery);

    QProcess *m_pBus;
    QProcess m_upower;
};

void TestRenderBattery::initTestCase()
{
    QVERIFY2(m_pBus->state() == QProcess::Running, "dbus-daemon (Debian package dbus-daemon) is needed");
    m_upower.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_upower.start(QStringLiteral("/usr/bin/python3"), {"-m", "dbusmock", "--system", "--template", "upower"});
    QVERIFY(m_upower.waitForStarted());
    QDBusConnection bus = QDBusConnection::systemBus();
    QVERIFY(bus.isConnected());
    QTRY_VERIFY2_WITH_TIMEOUT(bus.interface()->isServiceRegistered(QLatin1String(upowerService)),
                              "python3 -m dbusmock (Debian package python3-dbusmock) did not start", 30000);
}

void TestRenderBattery::cleanupTestCase()
{
    m_upower.kill();
    m_upower.waitForFinished();
}

void TestRenderBattery::setOnBattery(bool bOnBattery)
{
    QDBusMessage set = QDBusMessage::createMethodCall(QLatin1String(upowerService), "/org/freedesktop/UPower",
                                                      "org.freedesktop.DBus.Properties", "Set");
    set << QLatin1String(upowerService) << "OnBattery" << QVariant::fromValue(QDBusVariant(bOnBattery));
    const QDBusMessage reply = QDBusConnection::systemBus().call(set);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

// Mains, battery, mains again, while the widget runs: the interval doubles
// and comes back, and the timer ticks at the interval it says. The interval
// is long enough for a frame on a loaded machine.
void TestRenderBattery::frameIntervalFollowsThePower()
{
    QtLumora widget(nullptr, Qt::FramelessWindowHint);
    widget.setGeometry(40, 40, 160, 90);
    widget.setFrameInterval(100);
    TickCounter counter(widget.findChild<FramePacer *>());
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.frameInterval(), 100);
    const int mainsTicks = counter.ticksOver(20, 100);

    setOnBattery(true);
    QTRY_COMPARE_WITH_TIMEOUT(widget.frameInterval(), 200, 30000);
    const int batteryTicks = counter.ticksOver(20, 100);
    // Ten ticks against twenty where the machine keeps up.
    QVERIFY2(batteryTicks > 0 && batteryTicks <= 0.75 * mainsTicks,
             qPrintable(QStringLiteral("%1 ticks on battery, %2 on mains").arg(batteryTicks).arg(mainsTicks)));

    setOnBattery(false);
    QTRY_COMPARE_WITH_TIMEOUT(widget.frameInterval(), 100, 30000);
    const int mainsAgainTicks = counter.ticksOver(20, 100);
    QVERIFY2(batteryTicks <= 0.75 * mainsAgainTicks,
             qPrintable(QStringLiteral("%1 ticks on battery, %2 on mains again").arg(batteryTicks).arg(mainsAgainTicks)));
}

void TestRenderBattery::saverOffKeepsTheRate()
{
    QtLumora saving(nullptr, Qt::WindowFlags());
    QtLumora notSaving(nullptr, Qt::WindowFlags());
    notSaving.setBatterySaver(false);
    for (QtLumora *pWidget : {&saving, &notSaving})
        pWidget->setFrameInterval(40);
    setOnBattery(true);
    QTRY_COMPARE_WITH_TIMEOUT(saving.frameInterval(), 80, 30000);
    QCOMPARE(notSaving.frameInterval(), 40);
    setOnBattery(false);
    QTRY_COMPARE_WITH_TIMEOUT(saving.frameInterval(), 40, 30000);
}

// The private bus takes the system bus's place before the application starts:
// Qt may connect to the buses while it starts.
int main(int argc, char *argv[])
{
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    while (!bus.canReadLine() && bus.waitForReadyRead(30000)) {
    }
    if (bus.canReadLine())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.readLine().trimmed());
    int status;
    {
        QtApplication application(argc, argv);
        TestRenderBattery test(&bus);
        status = QTest::qExec(&test, argc, argv);
    }
    // Ended so, the bus removes its socket file (Debian 13's dbus-daemon
    // listens on one in /tmp).
    bus.terminate();
    bus.waitForFinished();
    return status;
}
#include "test_render_battery.moc"
