#include "app/ModeSwitch.h"

namespace {

// The switch's first character (a slash, a hyphen, anything) is never looked
// at, nor anything after its second: "/S", "-s" and "/p:1234" are judged by
// their second character alone, in either case.
bool switchLetterIs(const QString &argument, QChar letter)
{
    if (argument.size() < 2)
        return false;
    const QString lowered = argument.toLower();
    return lowered.size() >= 2 && lowered.at(1) == letter;
}

} // namespace

ModeSwitch ModeSwitch::fromArguments(const QStringList &arguments)
{
    ModeSwitch result;
    const int switchCount = arguments.size() - 1;
    if (switchCount == 1 && switchLetterIs(arguments.at(1), QLatin1Char('s'))) {
        result.mode = Mode::Run;
    } else if (switchCount >= 2 && switchLetterIs(arguments.at(1), QLatin1Char('p'))) {
        result.mode = Mode::Preview;
        // A decimal 32-bit number; anything else, 0x-prefixed hexadecimal and
        // overflow included, is 0. Widened without sign extension.
        result.hostWindow = static_cast<WId>(arguments.at(2).toUInt());
    }
    return result;
}
