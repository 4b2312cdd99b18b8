#pragma once

#include <QString>

// The user's folder for what an application leaves behind for later, such
// as its log: $XDG_STATE_HOME/<name> (by default ~/.local/state/<name>), or
// %LOCALAPPDATA%\<name> on Windows. The folder may not exist yet.
namespace StateLocation {

QString folder(const QString &applicationName);

// Makes the folder and every missing folder above it, private to the user
// whatever the umask (on Unix mode 0700, as the XDG base directory rules
// ask). Folders that exist already are left as they are. Returns whether
// the folder exists.
bool makeFolder(const QString &folder);

} // namespace StateLocation
