#include "platform/SystemProbe.h"

#include "platform/CpuidBrand.h"
#include "platform/KernelText.h"

#include <QDir>
#include <QFile>

#include <sys/sysinfo.h>

namespace {

const char *const memoryBlocksDirectory = "/sys/devices/system/memory";
const char *const cpuinfoPath = "/proc/cpuinfo";
const char *const meminfoPath = "/proc/meminfo";
const char *const cpufreqDirectory = "/sys/devices/system/cpu/cpu0/cpufreq";

// The whole of a text file; the files under /proc report a size of 0 and
// are read to their end.
QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

quint64 usableMemoryFromSysinfo()
{
    struct sysinfo info = {};
    if (sysinfo(&info) != 0)
        return 0;
    return quint64(info.totalram) * info.mem_unit;
}

} // namespace

// The kernel lists every block of memory that is present in the machine,
// online or not: a block taken offline is still installed, just not usable,
// so every listed block counts. The sum is whole blocks (128 MB on most PCs)
// and includes memory the firmware keeps for itself, much as the installed
// figure that the firmware reports elsewhere does.
quint64 SystemProbe::installedMemoryKilobytes()
{
    const QString directory = QLatin1String(memoryBlocksDirectory);
    const quint64 blockSize =
        KernelText::memoryBlockSize(fileText(directory + QLatin1String("/block_size_bytes")));
    const int blockCount = KernelText::memoryBlockCount(QDir(directory).entryList(QDir::Dirs));
    return blockSize / 1024 * quint64(blockCount);
}

quint64 SystemProbe::usableMemoryBytes()
{
    const quint64 total = KernelText::totalMemoryBytes(fileText(QLatin1String(meminfoPath)));
    return total != 0 ? total : usableMemoryFromSysinfo();
}

QString SystemProbe::processorBrand()
{
    if (CpuidBrand::isAvailable())
        return CpuidBrand::read();
    return KernelText::processorBrand(fileText(QLatin1String(cpuinfoPath)));
}

int SystemProbe::processorMegahertz()
{
    const QString cpufreq = QLatin1String(cpufreqDirectory);
    return KernelText::nominalMegahertz(fileText(cpufreq + QLatin1String("/base_frequency")),
                                        fileText(cpufreq + QLatin1String("/cpuinfo_max_freq")),
                                        fileText(QLatin1String(cpuinfoPath)));
}
