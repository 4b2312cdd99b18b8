/*
 * Starts on mains and corrects that from two inputs: the reply to one Get call and the
 * PropertiesChanged signals that follow. Both go through the same setter into setOnBattery, which
 * drops repeats, so listeners hear only of real changes. The constructor does not wait for the
 * reply, so early readers may see the initial value.
 */
#include "platform/PowerSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <functional>

// UPower's OnBattery property on the system bus: read once, then followed
// through its PropertiesChanged signals.

namespace {

const char *const service = "org.freedesktop.UPower";
const char *const path = "/org/freedesktop/UPower";
const char *const properties = "org.freedesktop.DBus.Properties";
const char *const onBatteryName = "OnBattery";

// Receives the signal, which Qt D-Bus delivers to slots only.
class PropertiesReceiver : public QObject
{
    Q_OBJECT

public:
    PropertiesReceiver(QObject *pParent, std::function<void(bool)> onBattery)
        : QObject(pParent)
        , m_onBattery(std::move(onBattery))
    {
    }

public slots:
    void propertiesChanged(const QString &, const QVariantMap &changed, const QStringList &)
    {
        // The signal may concern other properties only; without this check, a missing OnBattery
        // would read as false and switch the state to mains.
        const auto found = changed.constFind(QLatin1String(onBatteryName));
        if (found != changed.constEnd())
            m_onBattery(found->toBool());
    }

private:
    std::function<void(bool)> m_onBattery;
};

} // namespace

PowerSource::PowerSource()
    : QObject(QCoreApplication::instance())
    , m_bOnBattery(false)
{
    setObjectName(QStringLiteral("PowerSource"));
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a system bus the state stays on mains and changed() is not emitted.
    if (!bus.isConnected())
        return;
    auto setter = [this](bool bOnBattery) { setOnBattery(bOnBattery); };
    // As a child of the source, the receiver is deleted with it, so the captured this does not
    // outlive its object.
    auto *pReceiver = new PropertiesReceiver(this, setter);
    // Subscribing comes before asking, so that a change between the two is not missed.
    bus.connect(QLatin1String(service), QLatin1String(path), QLatin1String(properties),
                QStringLiteral("PropertiesChanged"), pReceiver,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                      QLatin1String(properties), QStringLiteral("Get"));
    get << QLatin1String(service) << QLatin1String(onBatteryName);
    auto *pWatcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    connect(pWatcher, &QDBusPendingCallWatcher::finished, this, [setter](QDBusPendingCallWatcher *pCall) {
        // An error reply, as when the service is absent, leaves the state as it was. The watcher
        // is still emitting its signal here, hence deleteLater rather than delete.
        const QDBusPendingReply<QDBusVariant> reply = *pCall;
        if (reply.isValid())
            setter(reply.value().variant().toBool());
        pCall->deleteLater();
    });
}

#include "PowerSource_dbus.moc"
