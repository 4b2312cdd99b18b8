#include "tests/support/LumoraProcess.h"

#include "tests/support/SettingsFile.h"
#include "tests/support/XSession.h"

#include <QFileInfo>

LumoraProcess::LumoraProcess(const QString &program, QObject *pParent)
    : QProcess(pParent)
    , m_sProgram(program.isEmpty() ? QStringLiteral(LUMORA_BINARY) : program)
{
    setObjectName(QStringLiteral("LumoraProcess"));
}

LumoraProcess::~LumoraProcess()
{
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished();
    }
}

QString LumoraProcess::settingsFile() const
{
    return SettingsFile::path(m_configHome.path(), QFileInfo(m_sProgram).baseName());
}

bool LumoraProcess::store(bool bManualClose)
{
    return SettingsFile::write(settingsFile(), SettingsFile::storedAs(bManualClose));
}

void LumoraProcess::start(const XSession &session, const QStringList &arguments, int iScreen)
{
    setProcessEnvironment(session.environment(iScreen, m_configHome.path()));
    QProcess::start(m_sProgram, arguments);
    waitForStarted();
}

bool LumoraProcess::endsWithZeroWithin(int timeoutMs)
{
    return endsWithZeroWithin(*this, timeoutMs);
}

// waitForFinished fails for a process that has already finished.
bool LumoraProcess::endsWithZeroWithin(QProcess &process, int timeoutMs)
{
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs))
        return false;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool LumoraProcess::isRunning()
{
    return state() == QProcess::Running && !waitForFinished(0);
}

QString LumoraProcess::errorOutput()
{
    m_errors += readAllStandardError();
    return QString::fromLocal8Bit(m_errors);
}
