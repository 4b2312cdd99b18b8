/*
 * Picks single figures and names out of kernel text that the caller has already read; no file is
 * opened here and no state is kept between calls. The meminfo and cpuinfo readers share one key
 * lookup, whose empty string for a missing key fails the number parsing and so ends as 0.
 * nominalMegahertz relies on that 0 as its cue to try the next source.
 */
#include "platform/KernelText.h"

#include <QStringList>

#include <limits>

namespace {

// The value of the first "key : value" line whose key is the given one.
// cpuinfo pads keys with tabs, meminfo values with spaces.
QString fieldValue(const QString &text, const QString &key)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // The whole key must match, so "cpu" does not pick up a "cpu MHz" line. Only the first
        // colon splits, so a value may itself contain colons.
        if (colon >= 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

} // namespace

quint64 KernelText::memoryBlockSize(const QString &blockSizeBytes)
{
    bool ok = false;
    const quint64 size = blockSizeBytes.trimmed().toULongLong(&ok, 16);
    return ok ? size : 0;
}

int KernelText::memoryBlockCount(const QStringList &entryNames)
{
    const QLatin1String prefix("memory");
    int count = 0;
    for (const QString &name : entryNames) {
        bool isNumber = false;
        if (name.startsWith(prefix)) {
            // For the bare name "memory" the rest is empty and toUInt fails, so the && below keeps
            // at() from reading past the end.
            name.mid(prefix.size()).toUInt(&isNumber);
            // "memory+1" or "memory 1" would pass toUInt.
            isNumber = isNumber && name.at(prefix.size()).isDigit();
        }
        count += isNumber ? 1 : 0;
    }
    return count;
}

quint64 KernelText::totalMemoryBytes(const QString &meminfo)
{
    // "MemTotal:       24683500 kB"
    const QStringList parts = fieldValue(meminfo, QStringLiteral("MemTotal"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2 || parts.at(1) != QLatin1String("kB"))
        return 0;
    bool ok = false;
    const quint64 kilobytes = parts.at(0).toULongLong(&ok);
    // The limit is checked before multiplying, as an unsigned overflow would wrap to a plausible
    // but wrong size.
    return ok && kilobytes <= std::numeric_limits<quint64>::max() / 1024 ? kilobytes * 1024 : 0;
}

QString KernelText::processorBrand(const QString &cpuinfo)
{
    // x86 and most others say "model name"; older ARM kernels "Processor",
    // MIPS "cpu model", PowerPC "cpu".
    for (const char *key : {"model name", "Processor", "cpu model", "cpu"}) {
        const QString brand = fieldValue(cpuinfo, QLatin1String(key));
        if (!brand.isEmpty())
            return brand;
    }
    return QString();
}

int KernelText::processorMegahertz(const QString &cpuinfo)
{
    bool ok = false;
    const double megahertz = fieldValue(cpuinfo, QStringLiteral("cpu MHz")).toDouble(&ok);
    // The upper bound keeps qRound within int; NaN fails both comparisons and gives 0.
    return ok && megahertz > 0 && megahertz < 1e9 ? qRound(megahertz) : 0;
}

int KernelText::megahertzFromKilohertz(const QString &kilohertz)
{
    bool ok = false;
    const quint64 value = kilohertz.trimmed().toULongLong(&ok);
    // Adding 500 rounds to the nearest MHz: 2400500 becomes 2401000 / 1000 = 2401. The bound keeps
    // the sum from wrapping and the result within int.
    return ok && value < 1000000000000ull ? int((value + 500) / 1000) : 0;
}

int KernelText::nominalMegahertz(const QString &baseFrequency, const QString &maximumFrequency, const QString &cpuinfo)
{
    for (const QString &kilohertz : {baseFrequency, maximumFrequency}) {
        const int megahertz = megahertzFromKilohertz(kilohertz);
        if (megahertz != 0)
            return megahertz;
    }
    return processorMegahertz(cpuinfo);
}
