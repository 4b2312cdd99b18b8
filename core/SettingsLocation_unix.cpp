#include "core/SettingsLocation.h"

#include <QSettings>

// Qt's own user-scope file for an organisation and application of that name
// ($XDG_CONFIG_HOME/<name>/<name>.conf). Asking QSettings for its file name
// reads and writes nothing.
QString SettingsLocation::path(const QString &applicationName)
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, applicationName, applicationName)
        .fileName();
}
