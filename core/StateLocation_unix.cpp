#include "core/StateLocation.h"

#include <QDir>

// The XDG base directories: a relative path in the variable is invalid and
// ignored, as an unset one is.
QString StateLocation::folder(const QString &applicationName)
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.local/state");
    return QStringLiteral("%1/%2").arg(base, applicationName);
}
