#include "core/StateLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

// The XDG base directories: a relative path in the variable is invalid and
// ignored, as an unset one is.
QString StateLocation::folder(const QString &applicationName)
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1String("/.local/state");
    return QStringLiteral("%1/%2").arg(base, applicationName);
}

bool StateLocation::makeFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (!makeFolder(info.absolutePath()))
        return false;
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    // The umask may have taken rights from the owner too; chmod is not
    // subject to it.
    if (::mkdir(path.constData(), 0700) == 0)
        return ::chmod(path.constData(), 0700) == 0;
    return errno == EEXIST && QFileInfo(folder).isDir();
}
