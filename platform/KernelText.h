#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Readers of the texts the Linux kernel publishes under /proc and /sys. Each
// takes the file's content and gives 0 or an empty string when the text does
// not hold what it looks for.
namespace KernelText {

// /sys/devices/system/memory/block_size_bytes: the size of one memory block,
// in hexadecimal without a prefix.
quint64 memoryBlockSize(const QString &blockSizeBytes);

// The entries of /sys/devices/system/memory: how many of them are memory
// blocks ("memory" and the block's number).
int memoryBlockCount(const QStringList &entryNames);

// /proc/meminfo: the "MemTotal" line, converted from kilobytes to bytes.
quint64 totalMemoryBytes(const QString &meminfo);

// /proc/cpuinfo: the processor's name from the first line that names it.
QString processorBrand(const QString &cpuinfo);

// /proc/cpuinfo: the "cpu MHz" line of the first processor, rounded.
int processorMegahertz(const QString &cpuinfo);

// cpufreq's cpuinfo_max_freq: a clock rate in kHz, given in MHz, rounded.
int megahertzFromKilohertz(const QString &kilohertz);

} // namespace KernelText
