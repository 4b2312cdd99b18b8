/*
 * Prints through one function: the other two only choose the program's name and pass it on.
 */
#include "core/ProgramMessage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

const char ourName[] = "lumora";

} // namespace

void ProgramMessage::say(const QString &programPath, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(programPath).fileName()), qPrintable(message));
}

void ProgramMessage::say(const QString &message)
{
    say(QCoreApplication::applicationFilePath(), message);
}

void ProgramMessage::sayAsLumora(const QString &message)
{
    // The bare name holds no slash, so QFileInfo::fileName() returns it unchanged.
    say(QLatin1String(ourName), message);
}
