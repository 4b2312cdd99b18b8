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

// A clock rate of cpufreq in kHz, given in MHz, rounded.
int megahertzFromKilohertz(const QString &kilohertz);

// The processor's nominal clock in MHz, from cpufreq's base_frequency,
// else its cpuinfo_max_freq, else the first processor's "cpu MHz" line of
// /proc/cpuinfo. Drivers that can boost (intel_pstate, amd-pstate) give the
// boost clock as cpuinfo_max_freq and the nominal one as base_frequency;
// others have no base_frequency and give the nominal clock as the maximum;
// without cpufreq (virtual machines, some kernels) the current clock stands in.
int nominalMegahertz(const QString &baseFrequency, const QString &maximumFrequency, const QString &cpuinfo);

} // namespace KernelText
