/*
 * Produces, varies and stores a settings file as raw bytes, so two files can be compared byte for
 * byte. storedAs and storedChoices supply whole texts, withValue derives variants from such a
 * text, and write and read carry them to and from disk at a place that path can name.
 */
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
    return QByteArray("[General]\ndrift=1\nhue=0\nm_bManualClose=") + (bManualClose ? "true" : "false")
        + "\nmonitors=each\nspeed=1\nstars=89\ntrail=1\n";
}

QByteArray SettingsFile::storedChoices()
{
    return QByteArray("[General]\ndrift=0.5\nhue=200\nm_bManualClose=true\nmonitors=span\nspeed=2.5\nstars=150\ntrail=3\n");
}

QByteArray SettingsFile::withValue(const QByteArray &text, const QByteArray &key, const QByteArray &value)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : text.split('\n')) {
        // The '=' belongs to the match, so key hue would leave a line hue2=5 alone. A key without
        // a line is not added.
        if (!line.startsWith(key + '='))
            lines << line;
        else if (!value.isNull())
            lines << key + '=' + value;
    }
    return lines.join('\n');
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
