// The real program when things around it go wrong: a settings store that is
// broken or read-only, shaders that fail where the program's folder is
// read-only, termination signals in every mode, and the X server going away.
// It must never crash, hang or lose a valid settings file or its log.

#include "tests/support/LumoraProcess.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int startMs = 30000;
const int largeStartMs = 120000;
// A program asked to end must be gone this soon: a busy machine with the
// sanitizers is slow to tear a program down.
const int promptMs = 10000;
const char *const validSettings = "[General]\nm_bManualClose=false\nkept=by the user\n";

// Root may read and write anything, so read-only and unreadable files are
// tried as an ordinary user: the one the XScreenSaver test uses too, or whoever
// runs the tests.
struct User
{
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
};

User unprivilegedUser()
{
    User user;
    if (::getuid() != 0)
        return user;
    const char *const name = "lumora-test";
    if (!::getpwnam(name))
        QProcess::execute("useradd", {"--system", "--no-create-home", "--shell", "/bin/sh", name});
    if (const passwd *entry = ::getpwnam(name)) {
        user.uid = entry->pw_uid;
        user.gid = entry->pw_gid;
    }
    return user;
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenStoreRunsWithTheDefault_data();
    void brokenStoreRunsWithTheDefault();
    void storeTheUserMayNotChangeIsKept_data();
    void storeTheUserMayNotChangeIsKept();
    void shaderLogGoesWhereItCanBeWritten_data();
    void shaderLogGoesWhereItCanBeWritten();
    void terminationEndsEveryMode_data();
    void terminationEndsEveryMode();
    void terminationSavesTheSettingsAsClosingDoes();
    void terminationEndsMidFrame_data();
    void terminationEndsMidFrame();
    void lostXServerEndsTheProgram();
    void hackEndsWhenItsWindowIsDestroyed();
    void rendererThatCannotRunGivesWayToTheNextOne_data();
    void rendererThatCannotRunGivesWayToTheNextOne();

private:
    // Starts program as user with the given environment.
    static bool start(QProcess &process, const QString &program, const QStringList &arguments, const User &user);
    // A folder that makes Mesa's compiler see a broken fragment shader in
    // place of the program's.
    QString brokenShaderFolder();
    // Starts the program in settings mode and waits for its dialog.
    bool startSettingsMode(QProcess &process, const QString &configHome, const User &user = User());

    XSession m_session;
    // A screen so large that software OpenGL takes many seconds per frame.
    XSession m_largeScreen;
    QTemporaryDir m_programs;
    QString m_sProgram;
    QTemporaryDir m_brokenShaders;
};

void TestFaults::initTestCase()
{
    QVERIFY(m_session.start({QSize(640, 480)}, false));
    QVERIFY(m_largeScreen.start({QSize(3840, 2160)}, true));
    // A copy any user can run, wherever the build is.
    QVERIFY(m_programs.isValid());
    QVERIFY(QFile::setPermissions(m_programs.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                         | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                         | QFile::ExeGroup));
    m_sProgram = m_programs.filePath("lumora");
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_BINARY), m_sProgram));
}

bool TestFaults::startSettingsMode(QProcess &process, const QString &configHome, const User &user)
{
    process.setProcessEnvironment(m_session.environment(0, configHome));
    if (!start(process, m_sProgram, QStringList(), user))
        return false;
    return m_session.settledWindow(process.processId(), 0, startMs) != 0;
}

bool TestFaults::start(QProcess &process, const QString &program, const QStringList &arguments, const User &user)
{
    if (user.uid == ::getuid()) {
        process.start(program, arguments);
    } else {
        // setpriv runs the program in its own process, so its pid is the
        // program's.
        process.start("setpriv", QStringList{QStringLiteral("--reuid=%1").arg(user.uid),
                                             QStringLiteral("--regid=%1").arg(user.gid), "--clear-groups", program}
                                     + arguments);
    }
    return process.waitForStarted(startMs);
}

// Mesa writes each shader it compiles to MESA_SHADER_DUMP_PATH, named after
// its source's hash, and compiles a file of that name in
// MESA_SHADER_READ_PATH instead: so the program's own fragment shaders are
// found once and broken copies put in their place.
QString TestFaults::brokenShaderFolder()
{
    const QDir folder(m_brokenShaders.path());
    if (!folder.entryList(QDir::Files).isEmpty())
        return folder.path();
    QTemporaryDir dumped;
    QTemporaryDir configHome;
    QProcess process;
    QProcessEnvironment environment = m_session.environment(0, configHome.path());
    environment.insert("MESA_SHADER_DUMP_PATH", dumped.path());
    process.setProcessEnvironment(environment);
    if (!start(process, m_sProgram, {"/s"}, User()))
        return QString();
    // The renderer builds its programs one after another; the first one's
    // fragment shader is always among those dumped by the time one is.
    const auto ours = [&] {
        QStringList shaders;
        for (const QString &name : QDir(dumped.path()).entryList({"FS_*.glsl"}, QDir::Files)) {
            if (SettingsFile::read(dumped.filePath(name)).contains("hueWheel"))
                shaders.append(name);
        }
        return shaders;
    };
    waitUntil([&] { return !ours().isEmpty(); }, startMs);
    ::kill(pid_t(process.processId()), SIGTERM);
    const QStringList fragmentShaders = ours();
    if (!LumoraProcess::endsWithZeroWithin(process, promptMs) || fragmentShaders.isEmpty())
        return QString();
    for (const QString &name : fragmentShaders) {
        QFile broken(folder.filePath(name));
        if (!QFile::copy(dumped.filePath(name), broken.fileName()) || !broken.open(QIODevice::Append)
            || broken.write("\nnot a shader;\n") < 0)
            return QString();
        broken.close();
        QFile::setPermissions(broken.fileName(), QFile::permissions(broken.fileName()) | QFile::ReadOther);
    }
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ReadOther | QFile::ExeOther);
    return folder.path();
}

void TestFaults::brokenStoreRunsWithTheDefault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("settings folder is a file") << "folder is a file";
    QTest::newRow("settings file is a folder") << "file is a folder";
    QTest::newRow("settings file is garbage") << "garbage";
}

// Closing (here through SIGTERM, which closes as the Close button does)
// saves the value where the store can take it; otherwise it is quietly lost.
void TestFaults::brokenStoreRunsWithTheDefault()
{
    QFETCH(QString, fault);
    QTemporaryDir configHome;
    const QString folder = configHome.filePath("lumora");
    const QString file = folder + "/lumora.conf";
    static const char garbageBytes[] = "\x00\xff[General\nm_bManualClose\x01=\"tr\\ue\n=@Variant(\\x7f\n";
    const QByteArray garbage(garbageBytes, sizeof garbageBytes - 1);
    if (fault == "folder is a file")
        QVERIFY(SettingsFile::write(folder, "not a folder"));
    else if (fault == "file is a folder")
        QVERIFY(QDir().mkpath(file));
    else
        QVERIFY(SettingsFile::write(file, garbage));

    QProcess process;
    QVERIFY(startSettingsMode(process, configHome.path()));
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());

    if (fault == "folder is a file") {
        QCOMPARE(SettingsFile::read(folder), QByteArray("not a folder"));
    } else if (fault == "file is a folder") {
        QVERIFY(QFileInfo(file).isDir());
    } else {
        // Closing saved the value the program ran with: the default, off.
        QSettings stored(file, QSettings::IniFormat);
        QCOMPARE(stored.value("m_bManualClose").toString(), QStringLiteral("false"));
    }
}

void TestFaults::storeTheUserMayNotChangeIsKept_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::newRow("read-only folder and file") << 0555 << 0444;
    // The file holds settings the program cannot see; what it would save
    // must not replace them.
    QTest::newRow("unreadable file") << 0755 << 0000;
}

void TestFaults::storeTheUserMayNotChangeIsKept()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    const User user = unprivilegedUser();
    QTemporaryDir configHome;
    const QString folder = configHome.filePath("lumora");
    const QString file = folder + "/lumora.conf";
    QVERIFY(SettingsFile::write(file, validSettings));
    for (const QString &path : {configHome.path(), folder, file})
        QCOMPARE(::chown(QFile::encodeName(path).constData(), user.uid, user.gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);

    QProcess process;
    QVERIFY(startSettingsMode(process, configHome.path(), user));
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(file).constData(), 0644);
    QCOMPARE(SettingsFile::read(file), QByteArray(validSettings));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"lumora.conf"});
}

void TestFaults::shaderLogGoesWhereItCanBeWritten_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("nextToProgram");

    QTest::newRow("writable program folder") << "writable" << true;
    // Root may write anything, so the folder is read-only to an ordinary
    // user who runs the program.
    QTest::newRow("read-only program folder") << "read-only" << false;
    // Not even root can open a folder as a file.
    QTest::newRow("log's place taken by a folder") << "log is a folder" << false;
}

// An installed program's folder cannot be written: the shader's log goes to
// the user's state folder instead, which the program makes.
void TestFaults::shaderLogGoesWhereItCanBeWritten()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, nextToProgram);

    const QString brokenShaders = brokenShaderFolder();
    QVERIFY(!brokenShaders.isEmpty());
    const User user = programFolder == "read-only" ? unprivilegedUser() : User();
    QTemporaryDir installed;
    const QString program = installed.filePath("lumora");
    QVERIFY(QFile::copy(m_sProgram, program));
    const QString besideProgram = installed.filePath("lumora.log");
    if (programFolder == "log is a folder")
        QVERIFY(QDir().mkdir(besideProgram));
    const mode_t folderMode = programFolder == "read-only" ? 0555 : 0755;
    QCOMPARE(::chmod(QFile::encodeName(installed.path()).constData(), folderMode), 0);
    QTemporaryDir stateHome;
    QTemporaryDir configHome;
    for (const QString &home : {stateHome.path(), configHome.path()})
        QCOMPARE(::chown(QFile::encodeName(home).constData(), user.uid, user.gid), 0);
    const QString inStateFolder = stateHome.filePath("lumora/lumora.log");

    QProcess process;
    QProcessEnvironment environment = m_session.environment(0, configHome.path());
    environment.insert("MESA_SHADER_READ_PATH", brokenShaders);
    environment.insert("XDG_STATE_HOME", stateHome.path());
    process.setProcessEnvironment(environment);
    QVERIFY(start(process, program, {"/s"}, user));
    const QString expected = nextToProgram ? besideProgram : inStateFolder;
    // The renderer's line comes first, at start; the shader's log follows
    // once the shaders have failed to build.
    QVERIFY2(waitUntil([&] { return SettingsFile::read(expected).contains("error"); }, startMs),
             process.readAllStandardError().constData());
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());
    ::chmod(QFile::encodeName(installed.path()).constData(), 0755);

    const QByteArray log = SettingsFile::read(expected);
    QVERIFY2(log.startsWith("renderer tiles: the program's choice; OpenGL ") && log.contains("error"), log.constData());
    const QString other = nextToProgram ? inStateFolder : besideProgram;
    QVERIFY(!QFileInfo(other).isFile());
}

void TestFaults::terminationEndsEveryMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signalNumber");
    for (const auto &mode : {std::make_pair("run", QStringList{"/s"}), std::make_pair("settings", QStringList{"/c"}),
                             std::make_pair("preview", QStringList{"/p", "host"})}) {
        QTest::addRow("%s, SIGTERM", mode.first) << mode.second << SIGTERM;
        QTest::addRow("%s, SIGINT", mode.first) << mode.second << SIGINT;
    }
}

void TestFaults::terminationEndsEveryMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signalNumber);

    XSession::XWindow host = 0;
    if (arguments.value(1) == "host") {
        host = m_session.createWindow(QRect(10, 10, 160, 120), 0x808080);
        arguments[1] = QString::number(host);
    }
    QTemporaryDir configHome;
    QProcess process;
    process.setProcessEnvironment(m_session.environment(0, configHome.path()));
    process.start(m_sProgram, arguments);
    QVERIFY(process.waitForStarted(startMs));
    // The program handles termination signals from before its first window.
    QVERIFY(waitUntil([&] { return !m_session.windowsOf(process.processId(), 0).isEmpty()
                                || (host && !m_session.mappedChildren(host).isEmpty()); },
                      startMs));
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());
    if (host)
        m_session.destroyWindow(host);
}

void TestFaults::terminationSavesTheSettingsAsClosingDoes()
{
    QTemporaryDir configHome;
    const QString file = configHome.filePath("lumora/lumora.conf");
    QVERIFY(SettingsFile::write(file, "[General]\nkept=by the user\n"));
    QProcess process;
    QVERIFY(startSettingsMode(process, configHome.path()));
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(LumoraProcess::endsWithZeroWithin(process, promptMs));
    QSettings stored(file, QSettings::IniFormat);
    QCOMPARE(stored.value("m_bManualClose").toString(), QStringLiteral("false"));
    QCOMPARE(stored.value("kept").toString(), QStringLiteral("by the user"));
}

void TestFaults::terminationEndsMidFrame_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signalNumber");

    const QString hack = QStringLiteral(LUMORA_HACK_BINARY);
    QTest::newRow("run mode") << "lumora" << QStringList{"/s"} << SIGTERM;
    QTest::newRow("preview of a screen-sized window") << "lumora" << QStringList{"/p", "host"} << SIGINT;
    // Its animation is one logical inch high: at 900 dpi nearly the screen.
    QTest::newRow("settings mode with a large animation") << "lumora" << QStringList{"/c"} << SIGTERM;
    // The hack would choose a smaller scale for a slow renderer: it draws
    // the full resolution when told to.
    QTest::newRow("hack on the root window") << hack << QStringList{"--root", "--scale", "1"} << SIGTERM;
    QTest::newRow("hack in a screen-sized window") << hack << QStringList{"--window-id", "host", "--scale", "1"} << SIGINT;
}

// A host that ends the program expects it gone at once, not after the frame
// being drawn, which here takes far longer (about a minute on two cores with
// Mesa's software OpenGL, longer on a busy machine) than the time allowed for
// ending, measured from the signal. The settings dialog still saves the
// setting.
void TestFaults::terminationEndsMidFrame()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, signalNumber);

    XSession::XWindow host = 0;
    const int hostIndex = arguments.indexOf("host");
    if (hostIndex >= 0) {
        host = m_largeScreen.createWindow(QRect(0, 0, 3840, 2160), 0x808080);
        arguments[hostIndex] = QString::number(host);
    }
    QTemporaryDir configHome;
    const QString settingsFile = SettingsFile::path(configHome.path());
    QVERIFY(SettingsFile::write(settingsFile, "[General]\nkept=by the user\n"));
    QProcess process;
    QProcessEnvironment environment = m_largeScreen.environment(0, configHome.path());
    environment.insert("QT_FONT_DPI", "900");
    process.setProcessEnvironment(environment);
    process.start(program == "lumora" ? m_sProgram : program, arguments);
    QVERIFY(process.waitForStarted(startMs));
    // Shown, the window starts its first frame at once. Starting takes long
    // on a loaded machine: the software renderer compiles the shader first.
    QVERIFY(waitUntil([&] { return !m_largeScreen.windowsOf(process.processId(), 0).isEmpty(); }, largeStartMs));
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());
    if (arguments.contains("/c")) {
        QSettings stored(settingsFile, QSettings::IniFormat);
        QCOMPARE(stored.value("m_bManualClose").toString(), QStringLiteral("false"));
        QCOMPARE(stored.value("kept").toString(), QStringLiteral("by the user"));
    }
    if (host)
        m_largeScreen.destroyWindow(host);
}

// Without its display the program cannot go on; it must end at once, not
// spin, hang or crash in its tear-down, and say why.
void TestFaults::lostXServerEndsTheProgram()
{
    XSession session;
    QVERIFY(session.start({QSize(320, 240)}, false));
    QTemporaryDir configHome;
    QProcess process;
    process.setProcessEnvironment(session.environment(0, configHome.path()));
    process.start(m_sProgram, {"/s"});
    QVERIFY(process.waitForStarted(startMs));
    QVERIFY(waitUntil([&] { return !session.windowsOf(process.processId(), 0).isEmpty(); }, startMs));
    session.stop();
    QVERIFY(process.waitForFinished(promptMs));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(errors.count(QStringLiteral("lumora: lost the connection to the X server :")), 1);
}

// XScreenSaver destroys the window it gave the hack with --window-id; the
// hack, having drawn into it, ends by itself.
void TestFaults::hackEndsWhenItsWindowIsDestroyed()
{
    const unsigned grey = 0x808080;
    const XSession::XWindow host = m_session.createWindow(QRect(10, 10, 160, 120), grey);
    QTemporaryDir configHome;
    QProcess process;
    process.setProcessEnvironment(m_session.environment(0, configHome.path()));
    process.start(QStringLiteral(LUMORA_HACK_BINARY), {"--window-id", QString::number(host)});
    QVERIFY(process.waitForStarted(startMs));
    QVERIFY(waitUntil([&] { return m_session.shareOfColour(host, grey) < 0.01; }, startMs));
    m_session.destroyWindow(host);
    QVERIFY2(LumoraProcess::endsWithZeroWithin(process, promptMs), process.readAllStandardError().constData());
}

void TestFaults::rendererThatCannotRunGivesWayToTheNextOne_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("driverEnvironment");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("saidOnce");
    QTest::addColumn<QString>("logHeading");

    const QString hack = QStringLiteral(LUMORA_HACK_BINARY);
    // OpenGL 1.1 is all Windows' own driver offers without a graphics driver.
    QTest::newRow("run mode on OpenGL 1.1") << "lumora" << QStringList{"/s"} << QStringList{"MESA_GL_VERSION_OVERRIDE=1.1"} << ""
                                            << "renderer tiles cannot run here (it needs OpenGL 2.0"
                                            << "renderer cpu: tiles cannot run here (it needs OpenGL 2.0";
    QTest::newRow("hack's own choice on OpenGL 1.1") << hack << QStringList{"--window"} << QStringList{"MESA_GL_VERSION_OVERRIDE=1.1"} << ""
                                                     << "renderer tiles cannot run here (it needs OpenGL 2.0"
                                                     << "renderer cpu: tiles cannot run here (it needs OpenGL 2.0";
    QTest::newRow("hack asked for the table on OpenGL 1.1")
        << hack << QStringList{"--window", "--renderer", "table"} << QStringList{"MESA_GL_VERSION_OVERRIDE=1.1"} << ""
        << "renderer table cannot run here (it needs OpenGL 2.0" << "renderer cpu: table cannot run here (it needs OpenGL 2.0";
    // Without float textures neither the tiles nor the table run; the
    // shader does, on the GPU.
    QTest::newRow("hack's own choice without float textures")
        << hack << QStringList{"--window"}
        << QStringList{"MESA_GL_VERSION_OVERRIDE=2.1", "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_float"} << ""
        << "renderer tiles cannot run here (it needs OpenGL 2.0 with shaders, buffers, framebuffer objects, float "
           "textures and texture reads in vertex shaders); table cannot run here (it needs OpenGL 2.0 with shaders, "
           "buffers, framebuffer objects and float textures): using shader"
        << "renderer shader: tiles cannot run here";
    QTest::newRow("settings mode asked for the processor") << "lumora" << QStringList{"/c"} << QStringList() << "cpu" << ""
                                                           << "renderer cpu: asked for; OpenGL not probed";
    QTest::newRow("unknown renderer asked for") << "lumora" << QStringList{"/s"} << QStringList() << "gpu"
                                                << "unknown renderer \"gpu\" (tiles, table, shader or cpu): using tiles"
                                                << "renderer tiles: the program's choice; OpenGL ";
}

// The choice is said once on standard error where it is not the one asked
// for, and the log's first line names it, with why; the program runs on and
// ends as ever.
void TestFaults::rendererThatCannotRunGivesWayToTheNextOne()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, driverEnvironment);
    QFETCH(QString, asked);
    QFETCH(QString, saidOnce);
    QFETCH(QString, logHeading);

    const QString executable = program == "lumora" ? m_sProgram : program;
    const QFileInfo executableInfo(executable);
    const QString log = executableInfo.dir().filePath(executableInfo.fileName() + ".log");
    QFile::remove(log);
    QTemporaryDir configHome;
    QProcessEnvironment environment = m_session.environment(0, configHome.path());
    for (const QString &variable : driverEnvironment)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    if (!asked.isEmpty())
        environment.insert("LUMORA_RENDERER", asked);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(executable, arguments);
    QVERIFY(process.waitForStarted(startMs));
    QVERIFY(m_session.settledWindow(process.processId(), 0, startMs) != 0);
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(LumoraProcess::endsWithZeroWithin(process, promptMs));

    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    const QStringList choiceLines = said.split('\n').filter("renderer");
    if (saidOnce.isEmpty())
        QVERIFY2(choiceLines.isEmpty(), qPrintable(said));
    else
        QVERIFY2(choiceLines.size() == 1 && choiceLines.first().contains(saidOnce), qPrintable(said));
    const QByteArray heading = SettingsFile::read(log).split('\n').value(0);
    QVERIFY2(heading.startsWith(logHeading.toUtf8()), heading.constData());
}

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"
