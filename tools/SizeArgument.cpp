/*
 * Matches one to five digits either side of a lower-case x; 0x450 matches too, but is empty and so
 * becomes invalid.
 */
#include "tools/SizeArgument.h"

#include <QRegularExpression>

QSize SizeArgument::parse(const QString &text)
{
    static const QRegularExpression size(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return QSize();
    const QSize parsed(match.captured(1).toInt(), match.captured(2).toInt());
    return parsed.isEmpty() ? QSize() : parsed;
}
