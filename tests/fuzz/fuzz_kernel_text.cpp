// Any bytes in the kernel's /proc and /sys texts: every reader gives a value
// or its "unknown" answer, and numbers stay in their ranges.

#include "FuzzInput.h"
#include "platform/KernelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLocal8Bit(reinterpret_cast<const char *>(data), int(size));

    KernelText::memoryBlockSize(text);
    KernelText::totalMemoryBytes(text);
    FUZZ_ASSERT(KernelText::processorMegahertz(text) >= 0);
    FUZZ_ASSERT(KernelText::megahertzFromKilohertz(text) >= 0);
    FUZZ_ASSERT(KernelText::nominalMegahertz(text, text, text) >= 0);
    const QString brand = KernelText::processorBrand(text);
    FUZZ_ASSERT(!brand.contains(QLatin1Char('\n')));
    const QStringList entries = text.split(QLatin1Char('\n'));
    const int blocks = KernelText::memoryBlockCount(entries);
    FUZZ_ASSERT(blocks >= 0 && blocks <= entries.size());
    return 0;
}
