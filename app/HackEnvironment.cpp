/*
 * Writes the platform and the display into the environment before asking whether the display can
 * be reached, since Qt and the message below both read them from there.
 */
#include "app/HackEnvironment.h"

#include "app/HackOptions.h"
#include "core/ProgramMessage.h"
#include "platform/DisplayState.h"

bool HackEnvironment::useXDisplay(const HackOptions &options, const QString &programPath)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Without the option, an inherited $DISPLAY stays as it is.
    if (!options.display.isEmpty())
        qputenv("DISPLAY", options.display.toLocal8Bit());
    if (DisplayState::isReachable())
        return true;
    const QString display = qEnvironmentVariable("DISPLAY");
    ProgramMessage::say(programPath, QStringLiteral("cannot open display %1")
                                         .arg(display.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : display));
    return false;
}
