/*
 * Builds a private Wine prefix, reads and edits its registry by running Wine's own tools, and
 * starts the programs under test in it. Child processes take their surroundings from
 * environment(), which ties them to the prefix. create() comes first. Registry and folder calls
 * end in runTool(), which stops everything in the prefix, so settings are stored before a program
 * starts and read after it has ended. The free functions at the end use X pings to keep a test in
 * step with a running program.
 */
#include "tests/wine/WinePrefix.h"

#include "tests/support/WaitUntil.h"

#include <QDir>

// Xlib's macros clash with Qt's names: X comes last.
#include <X11/Xlib.h>

namespace {

// Setting up a prefix copies and registers a whole Windows system folder.
const int createMs = 180000;
const int toolMs = 60000;
const char *const manualCloseValue = "m_bManualClose";
const int pingMs = 10000;

QString settingsKey(const QString &programName)
{
    return QStringLiteral("HKCU\\Software\\") + programName;
}

bool runsToZero(QProcess &process, int timeoutMs)
{
    // waitForFinished is also true after a crash or a failure, so exit status and code are tested
    // too; a timeout or a process that never started gives false.
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

WinePrefix::WinePrefix()
    : m_directory(QDir::current().filePath(QStringLiteral("wineprefix-XXXXXX")))
{
}

WinePrefix::~WinePrefix()
{
    // This runs before m_directory is destroyed, so the prefix's programs and server are gone
    // before their folder is removed.
    stopPrograms();
}

bool WinePrefix::create()
{
    if (!m_directory.isValid())
        return false;
    QProcess boot;
    boot.setProcessEnvironment(environment(nullptr));
    boot.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    boot.start(QStringLiteral("wineboot"), {"--init"});
    if (!runsToZero(boot, createMs))
        return false;
    // wineboot returns before the prefix's server has written everything.
    QProcess server;
    server.setProcessEnvironment(environment(nullptr));
    server.start(QStringLiteral("wineserver"), {"--wait"});
    return runsToZero(server, createMs) && QFile::exists(m_directory.filePath(QStringLiteral("system.reg")));
}

QString WinePrefix::path() const
{
    return m_directory.path();
}

// A new prefix maps drive Z: to this machine's root folder.
QString WinePrefix::windowsPath(const QString &unixPath)
{
    return QStringLiteral("Z:") + QString(unixPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QProcessEnvironment WinePrefix::environment(const XSession *pSession, int iScreen) const
{
    QProcessEnvironment environment = pSession ? pSession->environment(iScreen, m_directory.path())
                                               : QProcessEnvironment::systemEnvironment();
    // The test's own DISPLAY must not leak in, or Wine would open on the desktop the test was
    // started from.
    if (!pSession)
        environment.remove(QStringLiteral("DISPLAY"));
    // Qt for Windows has the Windows platform only.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WINEPREFIX"), m_directory.path());
    // No Mono or Gecko installer prompts, no debugging chatter.
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    return environment;
}

bool WinePrefix::reg(const QStringList &arguments, QString *pOutput) const
{
    return runTool(QStringList{"reg"} + arguments, pOutput);
}

bool WinePrefix::runTool(const QStringList &arguments, QString *pOutput) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment(nullptr));
    tool.start(QStringLiteral("wine"), arguments);
    const bool done = runsToZero(tool, toolMs);
    if (pOutput)
        *pOutput = QString::fromLocal8Bit(tool.readAllStandardOutput());
    // The tool started the prefix's session without a display; the next
    // program must start one on its own screen.
    stopPrograms();
    return done;
}

bool WinePrefix::storeManualClose(bool bManualClose) const
{
    return store(QLatin1String(manualCloseValue), bManualClose ? QStringLiteral("true") : QStringLiteral("false"));
}

bool WinePrefix::store(const QString &name, const QString &value) const
{
    // /f overwrites an existing value without the question reg would otherwise ask, which nobody
    // answers here.
    return reg({"add", settingsKey(QStringLiteral("lumora")), "/v", name, "/t", "REG_SZ", "/d", value, "/f"});
}

bool WinePrefix::forget(const QString &name) const
{
    return reg({"delete", settingsKey(QStringLiteral("lumora")), "/v", name, "/f"});
}

// reg query prints "    m_bManualClose    REG_SZ    true".
QString WinePrefix::storedManualClose(const QString &programName) const
{
    QString output;
    if (!reg({"query", settingsKey(programName), "/v", manualCloseValue}, &output))
        return QString();
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        // simplified() drops the carriage return and joins runs of spaces, so the sample line
        // becomes three words and the last is "true". The line naming the key is one word and is
        // passed over; an empty value or one with a space would be too.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 3 && words.at(0) == QLatin1String(manualCloseValue))
            return words.at(2);
    }
    return QString();
}

// cmd prints the folder as Windows names it, winepath turns that into the
// machine's path.
QString WinePrefix::unixFolder(const QString &variable) const
{
    QString windowsFolder;
    QString unixFolder;
    // For "LOCALAPPDATA" this gives "echo %LOCALAPPDATA%": only %1 is replaced, and the outer
    // percent signs stay for cmd to expand. trimmed() takes off the line end before winepath gets
    // the folder.
    if (!runTool({"cmd", "/c", QStringLiteral("echo %%1%").arg(variable)}, &windowsFolder)
        || !runTool({"winepath", "-u", windowsFolder.trimmed()}, &unixFolder))
        return QString();
    return unixFolder.trimmed();
}

void WinePrefix::stopPrograms() const
{
    QProcess server;
    server.setProcessEnvironment(environment(nullptr));
    server.start(QStringLiteral("wineserver"), {"--kill"});
    server.waitForFinished(toolMs);
    // The first command must have finished before the same QProcess can start again; --wait then
    // returns once the server is gone.
    server.start(QStringLiteral("wineserver"), {"--wait"});
    server.waitForFinished(toolMs);
}

WineProcess::WineProcess(const QString &program, QObject *pParent)
    : LumoraProcess(program, pParent)
{
    setObjectName(QStringLiteral("WineProcess"));
}

void WineProcess::start(const WinePrefix &prefix, const XSession *pSession, const QStringList &arguments)
{
    setProcessEnvironment(prefix.environment(pSession));
    QProcess::start(QStringLiteral("wine"), QStringList{program()} + arguments);
    waitForStarted();
}

QString WineProcess::nextLine(int timeoutMs)
{
    waitUntil(
        [&] {
            // Short waits let QProcess take in output without an event loop, and the program's end
            // is noticed before timeoutMs is up.
            waitForReadyRead(50);
            return canReadLine() || !isRunning();
        },
        timeoutMs);
    // A last line without a line end is still returned once the program has ended; a blank line
    // looks the same as none.
    return QString::fromLocal8Bit(readLine()).trimmed();
}

bool pingWineWindow(const XSession &session, XSession::XWindow window)
{
    // Serials differ between calls, so a late answer to an earlier ping is not taken for this
    // one's.
    static long serial = 0;
    Display *pDisplay = XOpenDisplay(session.displayName(0).toLocal8Bit().constData());
    if (!pDisplay)
        return false;
    // Listening starts before the ping goes out, or a quick answer could be missed.
    XSelectInput(pDisplay, DefaultRootWindow(pDisplay), SubstructureNotifyMask);
    const long pingSerial = ++serial;
    XSession::sendPing(pDisplay, window, pingSerial);
    const bool answered = waitUntil(
        [&] {
            // XNextEvent blocks on an empty queue, so it is called only while events are pending.
            while (XPending(pDisplay) > 0) {
                XEvent event = {};
                XNextEvent(pDisplay, &event);
                if (XSession::isPingAnswer(pDisplay, event, pingSerial))
                    return true;
            }
            return false;
        },
        pingMs);
    XCloseDisplay(pDisplay);
    return answered;
}

bool wineProgramTookIn(const XSession &session, XSession::XWindow window)
{
    return pingWineWindow(session, window) && pingWineWindow(session, window);
}

XSession::XWindow activateOnlyWindow(XSession &session, qint64 pid, int timeoutMs)
{
    // timeoutMs covers only the wait for the window; the two pings after it may take pingMs each,
    // 20 seconds together.
    if (!waitUntil([&] { return session.windowsOf(pid, 0).size() == 1; }, timeoutMs))
        return 0;
    const XSession::XWindow window = session.windowsOf(pid, 0).value(0);
    const bool active = session.xdotool({"windowactivate", "--sync", QString::number(window)})
        && wineProgramTookIn(session, window);
    return active ? window : 0;
}
