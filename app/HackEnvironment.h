#pragma once

struct HackOptions;
class QString;

// The process environment of the hack's X windows, set before the
// application object exists.
namespace HackEnvironment {

// Qt's X platform (the windows XScreenSaver hands out are X windows) on the
// display options name, else on $DISPLAY. False, having said so on standard
// error, when that display cannot be reached: Qt would abort with a core
// dump, which XScreenSaver reports as a crash.
bool useXDisplay(const HackOptions &options, const QString &programPath);

} // namespace HackEnvironment
