#include "core/ProgramMessage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

void ProgramMessage::say(const QString &programPath, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(programPath).fileName()), qPrintable(message));
}

void ProgramMessage::say(const QString &message)
{
    say(QCoreApplication::applicationFilePath(), message);
}
