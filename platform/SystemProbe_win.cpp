/*
 * Asks Windows directly for both memory figures, reads the clock rate from the registry and leaves
 * the brand name to CpuidBrand. Nothing is cached here.
 */
#include "platform/SystemProbe.h"

#include "platform/CpuidBrand.h"

#include <QSettings>
#include <QVariant>

#include <windows.h>

namespace {

const char *const processorKey = "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
const char *const processorClockValue = "~MHz";

} // namespace

quint64 SystemProbe::installedMemoryKilobytes()
{
    ULONGLONG kilobytes = 0;
    if (!GetPhysicallyInstalledSystemMemory(&kilobytes))
        return 0;
    return kilobytes;
}

quint64 SystemProbe::usableMemoryBytes()
{
    MEMORYSTATUSEX status = {};
    // The call fails unless dwLength already holds the structure's size.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullTotalPhys;
}

QString SystemProbe::processorBrand()
{
    return CpuidBrand::read();
}

// Windows records the clock rate it measured at start-up for each processor.
int SystemProbe::processorMegahertz()
{
    const QSettings processor(QLatin1String(processorKey), QSettings::NativeFormat);
    // A missing value comes back as an invalid QVariant, which toInt turns into the 0 that means
    // failure.
    return processor.value(QLatin1String(processorClockValue), QVariant()).toInt();
}
