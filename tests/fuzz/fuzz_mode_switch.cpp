// Any command line chooses exactly one mode; only the preview carries a host
// window, and that window fits in 32 bits.

#include "FuzzInput.h"
#include "app/ModeSwitch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList arguments = argumentsFromBytes(data, size);
    const ModeSwitch result = ModeSwitch::fromArguments(arguments);
    if (result.mode != ModeSwitch::Mode::Preview)
        FUZZ_ASSERT(result.hostWindow == 0);
    FUZZ_ASSERT(quint64(result.hostWindow) <= 0xffffffffu);
    if (result.mode == ModeSwitch::Mode::Run)
        FUZZ_ASSERT(arguments.size() == 2);
    return 0;
}
