#include "platform/PowerSource.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <functional>

#include <windows.h>

// GetSystemPowerStatus, asked at the start and again whenever Windows
// broadcasts a change of the power status to the program's windows.

namespace {

// ACLineStatus is 0 offline, 1 online, 255 unknown.
bool isOnBatteryNow()
{
    SYSTEM_POWER_STATUS status = {};
    return GetSystemPowerStatus(&status) && status.ACLineStatus == 0;
}

// The type of the result a native event filter may give: long in Qt 5,
// qintptr in Qt 6.
template<typename>
struct FilterResult;
template<typename Class, typename Result>
struct FilterResult<bool (Class::*)(const QByteArray &, void *, Result *)>
{
    using Type = Result;
};
using NativeResult = FilterResult<decltype(&QAbstractNativeEventFilter::nativeEventFilter)>::Type;

// A child of the power source; the base's destructor takes it out of the
// application's filters.
class PowerBroadcastFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    PowerBroadcastFilter(QObject *pParent, std::function<void()> onChange)
        : QObject(pParent)
        , m_onChange(std::move(onChange))
    {
    }

    bool nativeEventFilter(const QByteArray &, void *pMessage, NativeResult *) override
    {
        const MSG *pMsg = static_cast<const MSG *>(pMessage);
        if (pMsg->message == WM_POWERBROADCAST && pMsg->wParam == PBT_APMPOWERSTATUSCHANGE)
            m_onChange();
        return false;
    }

private:
    std::function<void()> m_onChange;
};

} // namespace

PowerSource::PowerSource()
    : QObject(QCoreApplication::instance())
    , m_bOnBattery(isOnBatteryNow())
{
    setObjectName(QStringLiteral("PowerSource"));
    QCoreApplication::instance()->installNativeEventFilter(
        new PowerBroadcastFilter(this, [this] { setOnBattery(isOnBatteryNow()); }));
}
