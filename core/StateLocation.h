#pragma once

#include <QString>

// The user's folder for what an application leaves behind for later, such
// as its log: $XDG_STATE_HOME/<name> (by default ~/.local/state/<name>), or
// %LOCALAPPDATA%\<name> on Windows. The folder may not exist yet.
namespace StateLocation {

QString folder(const QString &applicationName);

} // namespace StateLocation
