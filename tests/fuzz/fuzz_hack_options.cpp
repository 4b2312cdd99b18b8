// Any command line and any $XSCREENSAVER_WINDOW either give a usable target
// or an error message; a given window is never 0 and fits in 32 bits.

#include "FuzzInput.h"
#include "app/HackOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments = argumentsFromBytes(data, size);
    // The last part stands for the environment variable.
    const QString screenSaverWindow = arguments.size() > 1 ? arguments.takeLast() : QString();
    const HackOptions options = HackOptions::parse(arguments, screenSaverWindow);
    if (options.isValid() && options.target == HackOptions::Target::GivenWindow)
        FUZZ_ASSERT(options.window != 0 && quint64(options.window) <= 0xffffffffu);
    if (options.isValid() && options.target != HackOptions::Target::GivenWindow)
        FUZZ_ASSERT(options.window == 0);
    return 0;
}
