#include "core/LogFile.h"

#include "core/QtApplication.h"
#include "core/StateLocation.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray heading;

} // namespace

void LogFile::setHeading(const QByteArray &text)
{
    heading = text;
    write(QByteArray());
}

// Installed programs live in folders their users cannot write; there the log
// goes to the user's state folder instead.
void LogFile::write(const QByteArray &text)
{
    const QtApplication *pApplication = QtApplication::instance();
    if (!pApplication)
        return;
    QFile file(pApplication->logPath());
    if (!file.open(QIODevice::WriteOnly)) {
        file.setFileName(pApplication->stateLogPath());
        if (!StateLocation::makeFolder(QFileInfo(file).absolutePath()) || !file.open(QIODevice::WriteOnly))
            return;
    }
    file.write(heading + text);
}
