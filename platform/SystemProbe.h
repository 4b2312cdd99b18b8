#pragma once

#include <QString>
#include <QtGlobal>

// What the About dialog tells about the machine, asked afresh on every call.
// A query that fails gives 0 or an empty string.
namespace SystemProbe {

// Physical memory installed in the machine, in kilobytes (1024 bytes).
quint64 installedMemoryKilobytes();

// Physical memory the operating system can use, in bytes.
quint64 usableMemoryBytes();

// The processor's brand name as the processor or the system reports it,
// untrimmed.
QString processorBrand();

// The nominal clock rate of the first processor, in MHz.
int processorMegahertz();

} // namespace SystemProbe
