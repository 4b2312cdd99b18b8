/*
 * Splits raw bytes at each NUL into arguments after a fixed first one; empty input still gives
 * two.
 */
#include "FuzzInput.h"

#include <QByteArray>

QStringList argumentsFromBytes(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QStringList arguments{QStringLiteral("lumora")};
    for (const QByteArray &part : bytes.split('\0'))
        arguments << QString::fromLocal8Bit(part);
    return arguments;
}
