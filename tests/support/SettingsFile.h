#pragma once

#include <QByteArray>
#include <QString>

// The program's settings file as the tests write and read it.
namespace SettingsFile {

// Where a program of that name keeps its settings under configHome.
QString path(const QString &configHome, const QString &programName = QStringLiteral("lumora"));

// The file's whole text for a stored manual-close value, every other setting
// at its default, as the program writes it.
QByteArray storedAs(bool bManualClose);

// The file's whole text with every setting the dialog stores away from its
// default, as the program writes it.
QByteArray storedChoices();

// The text with the value of key replaced, or its line left out where value
// is null.
QByteArray withValue(const QByteArray &text, const QByteArray &key, const QByteArray &value);

// Writes bytes to path, making its folder first.
bool write(const QString &path, const QByteArray &bytes);

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);

} // namespace SettingsFile
