// Settings mode of the real program, driven from outside as a user would:
// the check box starts with the stored value, each press of Space on it
// flips it, and closing the dialog ends the program with 0 after saving the
// final value.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int timeoutMs = 30000;

// Runs xdotool; tells whether it succeeded, and what it printed.
bool xdotool(const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return true;
}

QByteArray storedAs(bool manualClose)
{
    return manualClose ? QByteArray("[General]\nm_bManualClose=true\n")
                       : QByteArray("[General]\nm_bManualClose=false\n");
}

// One run of the program in settings mode, with settings of its own.
class SettingsRun
{
public:
    explicit SettingsRun(const QString &program = QStringLiteral(LUMORA_BINARY))
        : m_sProgram(program)
    {
    }

    QString settingsFile(const QString &name = QStringLiteral("lumora")) const
    {
        return QStringLiteral("%1/%2/%2.conf").arg(m_configHome.path(), name);
    }

    bool store(bool manualClose)
    {
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QFile file(settingsFile());
        return file.open(QIODevice::WriteOnly) && file.write(storedAs(manualClose)) > 0;
    }

    // Starts the program and gives its dialog the keyboard focus.
    bool start(const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome.path());
        m_process.setProcessEnvironment(environment);
        m_process.start(m_sProgram, arguments);
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        // Should the window still be replaced after all, focus the new one.
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_sWindow = shownWindow();
            QString focused;
            if (!m_sWindow.isEmpty() && xdotool({"windowfocus", "--sync", m_sWindow})
                && xdotool({"getwindowfocus"}, &focused) && focused == m_sWindow)
                return true;
        }
        return false;
    }

    bool keys(const QStringList &keys)
    {
        for (const QString &key : keys) {
            // Typed through XTEST into the focused window, as a keyboard does.
            if (!xdotool({"key", key}))
                return false;
            // Each key is handled before the next one comes.
            QTest::qWait(100);
        }
        return true;
    }

    // waitForFinished fails for a process that has already finished, as it
    // may have while the keys were typed.
    bool endsWithZero()
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    bool isRunning()
    {
        return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(1000);
    }

    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }

    ~SettingsRun()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

private:
    // The dialog's window. Qt's windows carry the process id. The first
    // window the dialog shows may be replaced by another one once the
    // animation's OpenGL surface is made, so wait until the shown window
    // stays the same.
    QString shownWindow()
    {
        const QString pid = QString::number(m_process.processId());
        QString previous;
        int sameCount = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            QString windows;
            xdotool({"search", "--onlyvisible", "--pid", pid}, &windows);
            const QString window = windows.section(QLatin1Char('\n'), 0, 0);
            sameCount = !window.isEmpty() && window == previous ? sameCount + 1 : 0;
            if (sameCount == 3)
                return window;
            previous = window;
            QTest::qWait(300);
        }
        return QString();
    }

    QString m_sProgram;
    QTemporaryDir m_configHome;
    QProcess m_process;
    QString m_sWindow;
};

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spaceFlipsTheOptionAndClosingSavesIt_data();
    void spaceFlipsTheOptionAndClosingSavesIt();
    void nothingIsSavedWhileTheDialogIsOpen();
    void renamedProgramSavesUnderItsOwnName();
};

void TestSettingsMode::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
    QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs an X server");
}

void TestSettingsMode::spaceFlipsTheOptionAndClosingSavesIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("closeKeys");

    // Shift+Tab from the check box, the first control, wraps round to the
    // last one: the Close button.
    const QStringList escape{"Escape"};
    const QStringList closeButton{"shift+Tab", "space"};
    QTest::newRow("stored on, untouched, Escape") << QStringList() << true << 0 << escape;
    QTest::newRow("stored on, one press, Escape") << QStringList() << true << 1 << escape;
    QTest::newRow("stored on, two presses, Close") << QStringList{"/c"} << true << 2 << closeButton;
    QTest::newRow("stored off, one press, Close") << QStringList{"/c:1234"} << false << 1 << closeButton;
    QTest::newRow("stored off, three presses, Escape") << QStringList{"/x", "y"} << false << 3 << escape;
    QTest::newRow("stored off, four presses, Escape") << QStringList() << false << 4 << escape;
}

void TestSettingsMode::spaceFlipsTheOptionAndClosingSavesIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, stored);
    QFETCH(int, presses);
    QFETCH(QStringList, closeKeys);

    SettingsRun run;
    QVERIFY(run.store(stored));
    QVERIFY(run.start(arguments));
    QStringList keys;
    for (int press = 0; press < presses; ++press)
        keys << QStringLiteral("space");
    QVERIFY(run.keys(keys + closeKeys));
    QVERIFY(run.endsWithZero());
    const bool final = (presses % 2 == 1) != stored;
    QCOMPARE(fileContent(run.settingsFile()), storedAs(final));
}

void TestSettingsMode::nothingIsSavedWhileTheDialogIsOpen()
{
    SettingsRun run;
    QVERIFY(run.start({}));
    QVERIFY(run.keys({"space"}));
    QVERIFY(run.isRunning());
    QVERIFY(!QFile::exists(run.settingsFile()));
    QVERIFY(run.keys({"Escape"}));
    QVERIFY(run.endsWithZero());
    QCOMPARE(fileContent(run.settingsFile()), storedAs(true));
}

void TestSettingsMode::renamedProgramSavesUnderItsOwnName()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString copy = directory.filePath(QStringLiteral("My.Saver"));
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_BINARY), copy));

    SettingsRun run(copy);
    QVERIFY(run.start({}));
    QVERIFY(run.keys({"space", "Escape"}));
    QVERIFY(run.endsWithZero());
    QCOMPARE(fileContent(run.settingsFile(QStringLiteral("My"))), storedAs(true));
    QVERIFY(!QFile::exists(run.settingsFile()));
}

QTEST_GUILESS_MAIN(TestSettingsMode)

#include "test_settings_mode.moc"
