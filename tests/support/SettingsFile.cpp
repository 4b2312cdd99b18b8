#include "tests/support/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString SettingsFile::path(const QString &configHome, const QString &programName)
{
    return QStringLiteral("%1/%2/%2.conf").arg(configHome, programName);
}

QByteArray SettingsFile::storedAs(bool bManualClose)
{
    return bManualClose ? QByteArray("[General]\nm_bManualClose=true\n")
                        : QByteArray("[General]\nm_bManualClose=false\n");
}

bool SettingsFile::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray SettingsFile::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
