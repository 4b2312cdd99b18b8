#include "core/StateLocation.h"

#include <QDir>
#include <QStandardPaths>

// Qt's generic data location on Windows is %LOCALAPPDATA%.
QString StateLocation::folder(const QString &applicationName)
{
    return QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                       applicationName);
}

// Folders under %LOCALAPPDATA% inherit the user's own access rights.
bool StateLocation::makeFolder(const QString &folder)
{
    return QDir().mkpath(folder);
}
