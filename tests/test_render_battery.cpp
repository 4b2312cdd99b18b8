// On battery power the animation draws half as many frames, and comes back
// to its rate when the power is plugged in, as UPower on the system bus
// tells. The system bus here is a private one with a mock UPower on it.

#include "core/QtApplication.h"
#include "render/QtLumora.h"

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

private slots:
    void initTestCase();
    void cleanupTestCase();
    void frameIntervalFollowsThePower();
    void saverOffKeepsTheRate();

private:
    void setOnBattery(bool bOnBattery);

    QProcess m_bus;
    QProcess m_upower;
};

// Before the application asks for the system bus for the first time, the
// private bus takes its place.
void TestRenderBattery::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon (Debian package dbus-daemon) is needed");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 30000);
    const QByteArray address = m_bus.readLine().trimmed();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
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
    m_bus.kill();
    m_bus.waitForFinished();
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
    TickCounter counter(&widget);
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

QTEST_MAIN(TestRenderBattery)
#include "test_render_battery.moc"
