#pragma once

#include <QString>

// Where the user's settings of an application live, as a location that
// QSettings opens in its native format: a registry key on Windows, an INI
// file under the user's configuration folder elsewhere.
namespace SettingsLocation {

QString path(const QString &applicationName);

} // namespace SettingsLocation
