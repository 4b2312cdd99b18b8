/*
 * Names a registry key under the current user's branch, one per application name.
 */
#include "core/SettingsLocation.h"

QString SettingsLocation::path(const QString &applicationName)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\%1").arg(applicationName);
}
