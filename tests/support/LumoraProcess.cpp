/*
 * Runs a copy of the program from one temporary folder, with its settings in a second one, and
 * reports how it runs and ends. store() has to come before start() for the program to find the
 * setting. The paths of the settings file and the log both follow from the copy's name.
 */
#include "tests/support/LumoraProcess.h"

#include "tests/support/SettingsFile.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

LumoraProcess::LumoraProcess(const QString &program, QObject *pParent)
    : QProcess(pParent)
    , m_sProgram(ownCopy(program.isEmpty() ? QStringLiteral(LUMORA_BINARY) : program))
{
    setObjectName(QStringLiteral("LumoraProcess"));
}

// Called while the members are being built: m_programFolder has to be declared before m_sProgram,
// or its path would not exist yet.
QString LumoraProcess::ownCopy(const QString &program)
{
    const QString copy = m_programFolder.filePath(QFileInfo(program).fileName());
    QFile::copy(program, copy);
    return copy;
}

LumoraProcess::~LumoraProcess()
{
    // The program has to be gone before the temporary folders it uses are removed with the
    // members.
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
    // The wait of 0 ms lets QProcess notice an end that state() alone would show only after events
    // are handled.
    return state() == QProcess::Running && !waitForFinished(0);
}

QString LumoraProcess::program() const
{
    return m_sProgram;
}

QString LumoraProcess::loggedRenderer() const
{
    return rendererLoggedBeside(m_sProgram);
}

QString LumoraProcess::rendererLoggedBeside(const QString &programPath)
{
    const QFileInfo program(programPath);
    QFile log(program.dir().filePath(program.baseName() + QStringLiteral(".log")));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpressionMatch heading =
        QRegularExpression(QStringLiteral("^renderer (\\w+):")).match(QString::fromUtf8(log.readLine()));
    return heading.captured(1);
}

QString LumoraProcess::expectedRenderer()
{
    if (qEnvironmentVariableIsSet("LUMORA_RENDERER"))
        return qEnvironmentVariable("LUMORA_RENDERER");
    // Only the major number counts: "1.4" gives 1 and so cpu, "3.3" gives 3 and falls through to
    // tiles.
    const QString openGLVersion = qEnvironmentVariable("MESA_GL_VERSION_OVERRIDE");
    if (!openGLVersion.isEmpty() && openGLVersion.section(QLatin1Char('.'), 0, 0).toInt() < 2)
        return QStringLiteral("cpu");
    return QStringLiteral("tiles");
}

QString LumoraProcess::errorOutput()
{
    // Reading empties the channel, so the bytes are kept and each call returns the whole output so
    // far.
    m_errors += readAllStandardError();
    return QString::fromLocal8Bit(m_errors);
}
