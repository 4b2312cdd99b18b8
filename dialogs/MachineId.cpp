/*
 * Derives this program's own machine identifier: the raw text is reduced to key bytes, an HMAC is
 * taken with them, and its shortened, marked result is returned as hex.
 */
#include "dialogs/MachineId.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <cctype>

namespace {

// lumora's own identifier: 50219952-78c4-4222-9984-2caf237b49ba.
const char lumoraApplicationId[] =
    "\x50\x21\x99\x52\x78\xc4\x42\x22\x99\x84\x2c\xaf\x23\x7b\x49\xba";
const int idLength = 16;

bool isHexDigits(const QByteArray &text)
{
    for (char character : text) {
        if (!std::isxdigit(static_cast<unsigned char>(character)))
            return false;
    }
    return true;
}

QByteArray rawIdentifier(const QByteArray &machineUniqueId)
{
    QByteArray digits = machineUniqueId.trimmed();
    digits.replace('-', QByteArray());
    // A GUID of 36 characters has lost its 4 hyphens by now and fits. fromHex skips invalid
    // characters, hence the check before it.
    if (digits.size() == 2 * idLength && isHexDigits(digits))
        return QByteArray::fromHex(digits);
    return machineUniqueId;
}

} // namespace

QString MachineId::applicationSpecific(const QByteArray &machineUniqueId)
{
    if (machineUniqueId.isEmpty())
        return QString();
    // The explicit length leaves out the literal's terminating zero.
    QByteArray id = QMessageAuthenticationCode::hash(QByteArray(lumoraApplicationId, idLength),
                                                     rawIdentifier(machineUniqueId),
                                                     QCryptographicHash::Sha256)
                        .left(idLength);
    // Byte 6 keeps its low four bits, so 0xAB becomes 0x4B; byte 8 keeps its low six, so 0xFF
    // becomes 0xBF.
    id[6] = char((id.at(6) & 0x0F) | 0x40);
    id[8] = char((id.at(8) & 0x3F) | 0x80);
    return QString::fromLatin1(id.toHex());
}
