#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// The texts the About dialog makes of what it learns about the machine and
// the build. Numbers are written with a full stop and two decimals whatever
// the user's locale; only the date follows the locale.
namespace SystemText {

// "16.00 GB (Usable 15.91 GB)", a GB being 2^30 bytes.
QString memoryText(quint64 installedKilobytes, quint64 usableBytes);

// The brand string without leading and trailing white space.
QString processorText(const QString &brand);

// "3.19 GHz" for 3192 MHz.
QString processorSpeedText(int megahertz);

// The language standard and the compiler the program is built with:
// "ISO C++17 (GCC 12.2.0)".
QString compilerText();

// The standard's name for a value of __cplusplus: "ISO C++17" for 201703.
QString standardText(long cplusplus);

// The date in the compiler's date-macro form ("Aug 21 2022", "Aug  1 2022");
// invalid when the text is not such a date.
QDate buildDate(const QString &compilerDate);

// That date in the locale's long format; empty for an invalid date.
QString buildDateText(const QString &compilerDate, const QLocale &locale);

} // namespace SystemText
