// The application shell: the mode chosen from the command line, the settings
// file and the log path, and the program's behaviour on any command line.

#include "app/ModeSwitch.h"
#include "core/QtApplication.h"
#include "tests/support/LumoraProcess.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Checks run in two ways: inside this process, against the one QtApplication that main builds, and
// in child processes whose output, exit status and leftover files are examined. The children are
// either this same program, started with a switch that makes main print its computed paths and
// stop, or the real lumora binary. All in-process tests share the application object and its
// settings file, which lives under a temporary XDG_CONFIG_HOME. That folder must be in the
// environment before the application is built, and children of this program must inherit it, not
// make another.
Q_DECLARE_METATYPE(ModeSwitch::Mode)

namespace {

// Asked by the test of a renamed executable: a copy of this program prints
// the paths its application object computed.
const char *const printPathsOption = "--print-paths";
// Upper limit in milliseconds for a started program to bring its window up and let it settle.
const int startMs = 30000;
// A busy machine with the sanitizers is slow to tear a program down.
const int promptMs = 10000;

// Puts a program name in front, as in argv, so that the switches under test begin at index 1.
QStringList commandLine(const QStringList &switches)
{
    return QStringList{QStringLiteral("lumora")} + switches;
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which Qt Test then runs once
// for each row.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void modeFromCommandLine_data();
    void modeFromCommandLine();
    void settingsFileFollowsXdgConfigHome();
    void logPathIsNextToTheExecutable();
    void stateLogPathFollowsXdgStateHome_data();
    void stateLogPathFollowsXdgStateHome();
    void storedValueIsReadAsQVariantToBool_data();
    void storedValueIsReadAsQVariantToBool();
    void savedValueReadsBackUnchanged();
    void renamedExecutableUsesNameUpToFirstDot();
    void anyCommandLineExitsZeroAndWritesNothingInWorkingDirectory_data();
    void anyCommandLineExitsZeroAndWritesNothingInWorkingDirectory();
    void withoutDisplaySaysSoInOneLine_data();
    void withoutDisplaySaysSoInOneLine();

private:
    void writeStoredValue(const QString &raw);
};

// The rows fix the rule by example: the second character of the first argument picks the mode in
// either case, whatever the first character is. Run needs that argument alone, Preview needs at
// least one more after it, and everything else is Settings. A handle that can't be read leaves the
// mode at Preview with host window 0.
void TestApp::modeFromCommandLine_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<ModeSwitch::Mode>("mode");
    QTest::addColumn<quint64>("hostWindow");

    using Mode = ModeSwitch::Mode;
    // One accented letter in two UTF-8 bytes; it must not count as a plain s, and as a handle it
    // is no number.
    const QString nonAscii = QString::fromUtf8("/\xc5\x9b"); // "/ś"

    QTest::newRow("run, slash s") << QStringList{"/s"} << Mode::Run << quint64(0);
    QTest::newRow("run, upper case") << QStringList{"/S"} << Mode::Run << quint64(0);
    QTest::newRow("run, hyphen") << QStringList{"-s"} << Mode::Run << quint64(0);
    QTest::newRow("run, any first character") << QStringList{"xS"} << Mode::Run << quint64(0);
    QTest::newRow("run, suffix ignored") << QStringList{"/screen"} << Mode::Run << quint64(0);
    QTest::newRow("one character s") << QStringList{"s"} << Mode::Settings << quint64(0);
    // A second argument turns /s into Settings, whereas extra arguments after a preview handle are
    // ignored.
    QTest::newRow("run switch plus argument") << QStringList{"/s", "1"} << Mode::Settings << quint64(0);
    QTest::newRow("preview") << QStringList{"/p", "1234"} << Mode::Preview << quint64(1234);
    QTest::newRow("preview, upper case") << QStringList{"/P", "77"} << Mode::Preview << quint64(77);
    QTest::newRow("preview, extra arguments") << QStringList{"-p", "5", "x", "y"} << Mode::Preview << quint64(5);
    QTest::newRow("preview without handle") << QStringList{"/p"} << Mode::Settings << quint64(0);
    QTest::newRow("preview, glued handle") << QStringList{"/p:1234"} << Mode::Settings << quint64(0);
    // Handles are read as decimal only, so the 0x prefix gives 0 and not 4660.
    QTest::newRow("preview, hexadecimal handle") << QStringList{"/p", "0x1234"} << Mode::Preview << quint64(0);
    // 4294967295 is 2^32 - 1, the last handle accepted; the next row is one higher and gives 0. In
    // the same way -1 must give 0 and not wrap round to this largest value.
    QTest::newRow("preview, largest 32-bit handle") << QStringList{"/p", "4294967295"} << Mode::Preview << quint64(4294967295u);
    QTest::newRow("preview, handle over 32 bits") << QStringList{"/p", "4294967296"} << Mode::Preview << quint64(0);
    QTest::newRow("preview, negative handle") << QStringList{"/p", "-1"} << Mode::Preview << quint64(0);
    QTest::newRow("preview, empty handle") << QStringList{"/p", ""} << Mode::Preview << quint64(0);
    QTest::newRow("one-character preview switch") << QStringList{"p", "12"} << Mode::Settings << quint64(0);
    QTest::newRow("configure") << QStringList{"/c"} << Mode::Settings << quint64(0);
    QTest::newRow("configure with handle") << QStringList{"/c:1234"} << Mode::Settings << quint64(0);
    QTest::newRow("configure, two arguments") << QStringList{"/c", "1234"} << Mode::Settings << quint64(0);
    QTest::newRow("no arguments") << QStringList{} << Mode::Settings << quint64(0);
    QTest::newRow("empty argument") << QStringList{""} << Mode::Settings << quint64(0);
    QTest::newRow("two empty arguments") << QStringList{"", ""} << Mode::Settings << quint64(0);
    QTest::newRow("non-ASCII second character") << QStringList{nonAscii} << Mode::Settings << quint64(0);
    QTest::newRow("non-ASCII handle") << QStringList{"/p", nonAscii} << Mode::Preview << quint64(0);
}

void TestApp::modeFromCommandLine()
{
    QFETCH(QStringList, switches);
    QFETCH(ModeSwitch::Mode, mode);
    QFETCH(quint64, hostWindow);

    const ModeSwitch result = ModeSwitch::fromArguments(commandLine(switches));
    QCOMPARE(result.mode, mode);
    // The cast gives both sides one type, which QCOMPARE needs whatever integer type the window
    // handle has.
    QCOMPARE(quint64(result.hostWindow), hostWindow);
}

void TestApp::settingsFileFollowsXdgConfigHome()
{
    // The folder main put in the environment. The program's name is expected twice below it, once
    // as a folder and once as the file's base name.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(!configHome.isEmpty());
    QCOMPARE(QtApplication::instance()->settingsPath(),
             configHome + QStringLiteral("/test_app/test_app.conf"));
}

void TestApp::logPathIsNextToTheExecutable()
{
    QCOMPARE(QtApplication::instance()->logPath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/test_app.log"));
}

void TestApp::stateLogPathFollowsXdgStateHome_data()
{
    QTest::addColumn<QString>("stateHome");
    QTest::addColumn<QString>("stateLogPath");

    QTest::newRow("set") << "/var/tmp/state" << "/var/tmp/state/test_app/test_app.log";
    // An empty stateHome stands for a variable that is not set at all; the path then falls back to
    // .local/state under the HOME the test gives the child.
    QTest::newRow("unset") << "" << "/home/someone/.local/state/test_app/test_app.log";
    // The XDG base directories take a relative path as invalid.
    QTest::newRow("relative") << "state" << "/home/someone/.local/state/test_app/test_app.log";
}

// Asks a child process for the path, so that HOME and XDG_STATE_HOME can differ for each row while
// this process keeps its own environment.
void TestApp::stateLogPathFollowsXdgStateHome()
{
    QFETCH(QString, stateHome);
    QFETCH(QString, stateLogPath);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", "/home/someone");
    // Removed first, or a value inherited from the person running the tests would reach the
    // "unset" row.
    environment.remove("XDG_STATE_HOME");
    if (!stateHome.isEmpty())
        environment.insert("XDG_STATE_HOME", stateHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {printPathsOption});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // Index 2 is the third line main prints, after the log path and the settings path. With too
    // few lines value() gives an empty string, so the comparison fails and nothing is read out of
    // range.
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    QCOMPARE(lines.value(2), stateLogPath);
}

// Writes the settings file by hand, past QSettings, so that any text can stand as the stored
// value. A null string leaves the file empty, without the key; an empty but non-null one writes
// the key with nothing after the equals sign.
void TestApp::writeStoredValue(const QString &raw)
{
    QFile file(QtApplication::instance()->settingsPath());
    // Opening a file for writing does not create its folder, and no earlier test need have made
    // it.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!raw.isNull())
        file.write("[General]\nm_bManualClose=" + raw.toUtf8() + "\n");
    // QSettings keeps files it has read in a cache checked by size and time;
    // a new time for every write makes each one a change it sees.
    static int writes = 0;
    // The data must be on its way to the file before the time is set; a write at closing would
    // replace that time with the current one.
    file.flush();
    // The first write is dated one second ahead, the second two, and so on, so two writes within
    // the same second still get different times.
    file.setFileTime(QDateTime::currentDateTime().addSecs(++writes), QFileDevice::FileModificationTime);
}

void TestApp::storedValueIsReadAsQVariantToBool_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("expected");

    // QString() is null and means no key in the file, unlike the "empty" row below, where the key
    // is there without a value.
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    // Text converts to false only when it is empty, 0 or false in any case; other words and
    // numbers are true.
    QTest::newRow("any other word") << "yes" << true;
    QTest::newRow("number 2") << "2" << true;
}

void TestApp::storedValueIsReadAsQVariantToBool()
{
    QFETCH(QString, raw);
    QFETCH(bool, expected);

    QtApplication *application = QtApplication::instance();
    writeStoredValue(raw);
    // Starts from false, so that a true after loading can only have come from the file.
    application->setManualClose(false);
    application->loadSettings();
    QCOMPARE(application->isManualClose(), expected);
}

void TestApp::savedValueReadsBackUnchanged()
{
    QtApplication *application = QtApplication::instance();
    // Covers the change in both directions, since a value that was merely left over would pass a
    // single round.
    for (bool value : {true, false, true}) {
        application->setManualClose(value);
        application->saveSettings();
        // Turns the value in memory round, so that only a real load can bring the saved one back.
        application->setManualClose(!value);
        application->loadSettings();
        QCOMPARE(application->isManualClose(), value);
        // A second look at the file, by key and as text: the flag has to be stored as the word
        // true or false, not as a number.
        QSettings stored(application->settingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value("m_bManualClose").toString(),
                 value ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

// Runs a copy of this program under the name My.Saver. Only "My" may appear in its log and
// settings paths, so the cut is at the first dot.
void TestApp::renamedExecutableUsesNameUpToFirstDot()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString copy = directory.filePath("My.Saver");
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));

    QProcess process;
    process.start(copy, {printPathsOption});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    QCOMPARE(lines.value(0), directory.path() + QStringLiteral("/My.log"));
    // The child inherits both XDG_CONFIG_HOME and LUMORA_TEST_CHILD, and so reports a path in this
    // process's folder.
    QCOMPARE(lines.value(1), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/My/My.conf"));
}

void TestApp::anyCommandLineExitsZeroAndWritesNothingInWorkingDirectory_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("showsWindow");
    QTest::newRow("none") << QStringList{} << true;
    // Control characters and QString::arg placeholders, which would upset code that pastes
    // arguments into a format.
    QTest::newRow("garbage") << QStringList{"--frobnicate", "\x01\x02", "%1%2"} << true;
    // Both preview rows come down to host window 0, and with no window to draw in the program has
    // to end by itself.
    QTest::newRow("preview of window 0") << QStringList{"/p", "0"} << false;
    QTest::newRow("preview of a bogus window") << QStringList{"/p", "zzz"} << false;
}

void TestApp::anyCommandLineExitsZeroAndWritesNothingInWorkingDirectory()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, showsWindow);

    XSession session;
    QVERIFY(session.start({QSize(800, 600)}, false));
    QTemporaryDir workingDirectory;
    // The folder starts out empty, so whatever is listed in it at the end was written by the
    // program.
    QVERIFY(workingDirectory.isValid());
    QTemporaryDir configHome;
    QProcess process;
    // Settings get a separate folder, where they don't count as files left in the working
    // directory.
    process.setProcessEnvironment(session.environment(0, configHome.path()));
    process.setWorkingDirectory(workingDirectory.path());
    process.start(QStringLiteral(LUMORA_BINARY), switches);
    QVERIFY(process.waitForStarted());
    // The settings dialog stays open: once it is shown, the program has done
    // all it does on its way up; end it as a session would.
    if (showsWindow) {
        QVERIFY(session.settledWindow(process.processId(), 0, startMs) != 0);
        process.terminate();
    }
    // Reached in two ways: after terminate() for the rows with a dialog, and straight after the
    // start for the previews.
    QVERIFY(LumoraProcess::endsWithZeroWithin(process, promptMs));
    // Hidden is included so that dot files count too.
    QCOMPARE(QDir(workingDirectory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// No display Qt could open, in any mode: one line that says what is missing,
// status 1, and nothing written (the settings would go to $HOME/.config).
void TestApp::withoutDisplaySaysSoInOneLine_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("environment"); // NAME=value, besides no display at all
    QTest::addColumn<QString>("missing");         // what the line names

    // The X display the tests run on, for the row that asks for Wayland while X is there: it must
    // fail and not fall back to X.
    const QString xDisplay = QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY");
    QTest::newRow("settings, no switch") << QStringList{} << QStringList{} << "DISPLAY is not set";
    // The run row expects WAYLAND_DISPLAY to be named, where the other modes without any display
    // expect DISPLAY.
    QTest::newRow("run") << QStringList{"/s"} << QStringList{} << "WAYLAND_DISPLAY is not set";
    QTest::newRow("preview") << QStringList{"/p", "12345"} << QStringList{} << "DISPLAY is not set";
    QTest::newRow("configure") << QStringList{"/c"} << QStringList{} << "DISPLAY is not set";
    QTest::newRow("X display nobody serves") << QStringList{"/s"} << QStringList{"DISPLAY=:9999"} << ":9999";
    // A folder that exists, so that what is missing is the compositor's socket and not the folder.
    const QString runtimeFolder = QStringLiteral("XDG_RUNTIME_DIR=") + QDir::tempPath();
    QTest::newRow("Wayland platform asked for, no compositor, X there")
        << QStringList{"/c"} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=lumora-nowhere", runtimeFolder, xDisplay}
        << "no Wayland compositor at lumora-nowhere";
    // Nothing after the equals sign sets the variable to an empty value, which must be treated
    // like a missing folder.
    QTest::newRow("Wayland display without its folder")
        << QStringList{"/s"} << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR="}
        << "WAYLAND_DISPLAY wayland-0 without XDG_RUNTIME_DIR";
}

void TestApp::withoutDisplaySaysSoInOneLine()
{
    QFETCH(QStringList, switches);
    QFETCH(QStringList, environment);
    QFETCH(QString, missing);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Order matters here: the inherited display variables go first, then the row's own settings
    // are added, because some rows put the same names back.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
        noDisplay.remove(QLatin1String(name));
    // With XDG_CONFIG_HOME gone, any settings written would land under this empty folder, where
    // the last check finds them.
    noDisplay.insert(QStringLiteral("HOME"), home.path());
    // Splits at the first equals sign only: the name is the part before it, the value all the
    // rest, even if it holds another equals sign.
    for (const QString &setting : environment)
        noDisplay.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(noDisplay);
    process.start(QStringLiteral(LUMORA_BINARY), switches);
    QVERIFY(process.waitForFinished(30000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    // Exactly one line end: extra messages from Qt or the program would fail here.
    QCOMPARE(error.count('\n'), 1);
    QVERIFY2(error.startsWith(QLatin1String("lumora: no display to open (")) && error.contains(missing), qPrintable(error));
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Serves two roles: the test run itself, and the child that only prints paths.
int main(int argc, char *argv[])
{
    // Every test runs against settings of its own.
    QTemporaryDir configHome;
    // Only the outermost process chooses the settings folder. A child finds the mark in its
    // environment and keeps the folder it was given, as the renamed-executable test expects.
    if (!qEnvironmentVariableIsSet("LUMORA_TEST_CHILD")) {
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        qputenv("LUMORA_TEST_CHILD", "1");
    }
    QtApplication application(argc, argv);
    // Decided before QTest::qExec, which would reject the switch as an unknown option.
    if (QCoreApplication::arguments().contains(QLatin1String(printPathsOption))) {
        // The tests pick these lines by index, 0 for the log, 1 for the settings and 2 for the
        // state log, so their order must stay.
        QTextStream(stdout) << application.logPath() << '\n' << application.settingsPath() << '\n'
                            << application.stateLogPath() << '\n';
        return 0;
    }
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_app.moc"
