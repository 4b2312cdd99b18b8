/*
 * Turns raw values from outside into values of a setting's type and range, and back into the form
 * that is stored or shown. accepted() returns a usable value whatever it is given, and writes
 * *pProblem only when it had to change the input, so callers pass an empty string and test it
 * afterwards. Choices take a path of their own and are held as an index into their names.
 */
#include "core/Setting.h"

#include <QtMath>

QVariant Setting::defaultVariant() const
{
    switch (type) {
    case Type::Bool:
        return QVariant(defaultValue != 0);
    case Type::Int:
    case Type::Choice:
        return QVariant(int(defaultValue));
    case Type::Real:
        break;
    }
    return QVariant(defaultValue);
}

QStringList Setting::choiceNames() const
{
    return QString::fromLatin1(choices ? choices : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QVariant Setting::accepted(const QVariant &raw, QString *pProblem) const
{
    // As QVariant reads a truth: anything but empty, 0 and false is true.
    if (type == Type::Bool)
        return QVariant(raw.toBool());
    if (type == Type::Choice)
        return acceptedChoice(raw, pProblem);
    bool ok = false;
    const double value = raw.toString().trimmed().toDouble(&ok);
    // Text such as "nan" or "inf" can convert to a double, so finiteness is tested as well;
    // clamping needs a real number.
    if (!ok || !qIsFinite(value)) {
        *pProblem = QStringLiteral("not a number: \"%1\"").arg(raw.toString());
        return defaultVariant();
    }
    // For stars, 20 to 300: 500 is clamped to 300 and 20.6 is rounded to 21. Both differ from the
    // input and are reported, while "89.0" equals 89 and is not.
    double kept = qBound(minimum, value, maximum);
    if (type == Type::Int)
        kept = qRound(kept);
    if (kept != value)
        *pProblem = QStringLiteral("%1 is not %2 from %3 to %4")
                        .arg(raw.toString(), type == Type::Int ? QStringLiteral("a whole number") : QStringLiteral("a number"))
                        .arg(minimum, 0, 'g', 10)
                        .arg(maximum, 0, 'g', 10);
    return type == Type::Int ? QVariant(int(kept)) : QVariant(kept);
}

QVariant Setting::acceptedChoice(const QVariant &raw, QString *pProblem) const
{
    const QStringList names = choiceNames();
    const QString text = raw.toString().trimmed();
    // Only the input is lowered, so the table's names must be in lower case: "Span" finds "span"
    // at 1.
    const int named = names.indexOf(text.toLower());
    if (named >= 0)
        return QVariant(named);
    bool ok = false;
    const int place = text.toInt(&ok);
    if (ok && place >= 0 && place < names.size())
        return QVariant(place);
    *pProblem = QStringLiteral("\"%1\" is not %2").arg(raw.toString(), names.join(QLatin1String(" or ")));
    return defaultVariant();
}

QVariant Setting::stored(const QVariant &value) const
{
    if (type != Type::Choice)
        return value;
    // An index outside the list gives an empty string.
    return choiceNames().value(value.toInt());
}

double Setting::inUnit(double value, Unit unit)
{
    switch (unit) {
    case Unit::PerSecond:
        // Its own inverse: 25000 microseconds are 40 frames a second, and 40 gives 25000 again.
        // Zero stays 0 instead of being divided by.
        return value > 0 ? 1e6 / value : 0;
    case Unit::Percent:
        return 100 * value;
    case Unit::Same:
        break;
    }
    return value;
}

double Setting::fromUnit(double value, Unit unit)
{
    switch (unit) {
    case Unit::PerSecond:
        return value > 0 ? 1e6 / value : 0;
    case Unit::Percent:
        return value / 100;
    case Unit::Same:
        break;
    }
    return value;
}
