#include "core/StateLocation.h"

#include <QStandardPaths>

// Qt's generic data location on Windows is %LOCALAPPDATA%.
QString StateLocation::folder(const QString &applicationName)
{
    return QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                       applicationName);
}
