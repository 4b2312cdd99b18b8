#include "dialogs/SystemText.h"

#include <QStringList>

namespace {

// Plain placeholders, so the C locale: a full stop, no grouping.
QString withTwoDecimals(const QString &pattern, double value)
{
    return pattern.arg(value, 0, 'f', 2, QLatin1Char(' '));
}

const QStringList &monthAbbreviations()
{
    static const QStringList months{
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
        QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
        QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    return months;
}

// The compiler of this file, from its own version macros.
QString compilerName()
{
#if defined(__clang__)
    return QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#elif defined(_MSC_VER)
    return QStringLiteral("MSVC %1").arg(_MSC_FULL_VER);
#else
    return QStringLiteral("an unknown compiler");
#endif
}

} // namespace

QString SystemText::memoryText(quint64 installedKilobytes, quint64 usableBytes)
{
    const double installedGigabytes = double(installedKilobytes) / (1 << 20);
    const double usableGigabytes = double(usableBytes) / (1 << 30);
    return withTwoDecimals(withTwoDecimals(QStringLiteral("%1 GB (Usable %2 GB)"), installedGigabytes),
                           usableGigabytes);
}

QString SystemText::processorText(const QString &brand)
{
    return brand.trimmed();
}

QString SystemText::processorSpeedText(int megahertz)
{
    return withTwoDecimals(QStringLiteral("%1 GHz"), double(megahertz) * 0.001);
}

QString SystemText::compilerText()
{
    return QStringLiteral("%1 (%2)").arg(standardText(__cplusplus), compilerName());
}

// Each standard is named after the year of its __cplusplus value (C++98,
// published a year after its value's, predates every build of this program).
QString SystemText::standardText(long cplusplus)
{
    return QStringLiteral("ISO C++%1").arg(cplusplus / 100 % 100, 2, 10, QLatin1Char('0'));
}

QDate SystemText::buildDate(const QString &compilerDate)
{
    // A one-digit day is padded with a second space: skip the empty part.
    const QStringList parts = compilerDate.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts,
                                                           Qt::CaseSensitive);
    // Missing parts are empty and make the date invalid.
    const int month = monthAbbreviations().indexOf(parts.value(0).toLower()) + 1;
    return QDate(parts.value(2).toInt(nullptr, 10), month, parts.value(1).toInt(nullptr, 10));
}

QString SystemText::buildDateText(const QString &compilerDate, const QLocale &locale)
{
    return locale.toString(buildDate(compilerDate), QLocale::LongFormat);
}
