#pragma once

#include <QStringList>
#include <qwindowdefs.h>

// The screen-saver switch of the command line: which mode to start and, for
// the preview, the host's window.
struct ModeSwitch
{
    enum class Mode { Run, Preview, Settings };

    Mode mode = Mode::Settings;
    WId hostWindow = 0;

    // Reads the argument list as QCoreApplication::arguments() gives it:
    // entry 0 is the program, entry 1 the switch, entry 2 the preview handle.
    static ModeSwitch fromArguments(const QStringList &arguments);
};
