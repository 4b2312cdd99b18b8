// Settings mode of the real program, driven from outside as a user would:
// the check box starts with the stored value, each press of Space on it
// flips it, a slider moves with the keys, and closing the dialog ends the
// program with 0 after saving the final values. A stored value the program
// cannot take is clamped or replaced, said in one line, and saved clean,
// the others kept; run mode reads the same file.

#include "tests/support/LumoraProcess.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/XSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int timeoutMs = 30000;

// One run of the program (or a renamed copy) in settings mode, with settings
// of its own, on a private X server.
class SettingsRun
{
public:
    explicit SettingsRun(const QString &program = QString())
        : m_lumora(program)
    {
    }

    bool store(bool manualClose) { return m_lumora.store(manualClose); }
    bool store(const QByteArray &text) { return SettingsFile::write(settingsFile(), text); }
    QString settingsFile() const { return m_lumora.settingsFile(); }

    // Starts the program and gives its dialog the keyboard focus.
    bool start(const QStringList &arguments)
    {
        if (!m_session.start({QSize(800, 600)}, false))
            return false;
        m_lumora.start(m_session, arguments);
        m_window = m_session.settledWindow(m_lumora.processId(), 0, timeoutMs);
        return m_window != 0 && m_session.xdotool({"windowfocus", "--sync", QString::number(m_window)});
    }

    // Typed through XTEST into the focused window, as a keyboard does; each
    // key is handled before the next one comes.
    bool keys(const QStringList &keys)
    {
        for (int i = 0; i < keys.size(); ++i) {
            if (i > 0 && !m_session.ping(m_window))
                return false;
            if (!m_session.xdotool({"key", keys.at(i)}))
                return false;
        }
        return true;
    }

    bool endsWithZero() { return m_lumora.endsWithZeroWithin(timeoutMs); }
    // The lines of standard error that say a setting was not taken as stored.
    QStringList settingProblems()
    {
        return m_lumora.errorOutput().split(QLatin1Char('\n')).filter(QStringLiteral(": setting "));
    }
    QString loggedRenderer() const { return m_lumora.loggedRenderer(); }
    // Still there after handling everything typed so far.
    bool isRunning() { return m_session.ping(m_window) && m_lumora.isRunning(); }

private:
    XSession m_session;
    LumoraProcess m_lumora;
    XSession::XWindow m_window = 0;
};

} // namespace

class TestSettingsMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spaceFlipsTheOptionAndClosingSavesIt_data();
    void spaceFlipsTheOptionAndClosingSavesIt();
    void nothingIsSavedWhileTheDialogIsOpen();
    void tabAndEndMoveTheSpeedToItsMost();
    void storedValuesAreTakenAndSavedClean_data();
    void storedValuesAreTakenAndSavedClean();
    void runModeReadsTheStoredChoices();
    void renamedProgramSavesUnderItsOwnName();
};

void TestSettingsMode::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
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
    QCOMPARE(SettingsFile::read(run.settingsFile()), SettingsFile::storedAs(final));
}

void TestSettingsMode::nothingIsSavedWhileTheDialogIsOpen()
{
    SettingsRun run;
    QVERIFY(run.start({}));
    QVERIFY(run.keys({"space"}));
    QVERIFY(run.isRunning());
    QCOMPARE(run.loggedRenderer(), LumoraProcess::expectedRenderer());
    QVERIFY(!QFile::exists(run.settingsFile()));
    QVERIFY(run.keys({"Escape"}));
    QVERIFY(run.endsWithZero());
    QCOMPARE(SettingsFile::read(run.settingsFile()), SettingsFile::storedAs(true));
}

// The speed's slider is the control after the check box.
void TestSettingsMode::tabAndEndMoveTheSpeedToItsMost()
{
    SettingsRun run;
    QVERIFY(run.store(SettingsFile::storedChoices()));
    QVERIFY(run.start({}));
    QVERIFY(run.keys({"Tab", "End", "Escape"}));
    QVERIFY(run.endsWithZero());
    QCOMPARE(SettingsFile::read(run.settingsFile()), SettingsFile::withValue(SettingsFile::storedChoices(), "speed", "4"));
    QCOMPARE(run.settingProblems(), QStringList());
}

void TestSettingsMode::storedValuesAreTakenAndSavedClean_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("said");

    const auto row = [](const char *name, const char *stored, const char *saved, bool said) {
        const QByteArray line = stored ? QByteArray(name) + '=' + stored : QByteArray(name) + " left out";
        QTest::newRow(line.constData()) << QByteArray(name) << QByteArray(stored) << QByteArray(saved) << said;
    };
    row("stars", "1e9", "300", true);
    row("stars", "20.4", "20", true);
    row("stars", "", "89", true);
    row("stars", nullptr, "89", false);
    row("hue", "abc", "0", true);
    row("hue", "-1", "0", true);
    row("hue", "10, 20", "0", true);
    row("speed", "-3", "0.25", true);
    row("speed", "@Rect(1 2 3 4)", "1", true);
    row("drift", "nan", "1", true);
    row("drift", "inf", "1", true);
    row("trail", "0.1", "0.5", true);
    row("trail", " 2.5 ", "2.5", false);
    row("monitors", "bogus", "each", true);
    row("monitors", "7", "each", true);
    row("monitors", "", "each", true);
    row("monitors", "SPAN", "span", false);
    row("monitors", nullptr, "each", false);
}

void TestSettingsMode::storedValuesAreTakenAndSavedClean()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, saved);
    QFETCH(bool, said);

    SettingsRun run;
    QVERIFY(run.store(SettingsFile::withValue(SettingsFile::storedChoices(), name, stored)));
    QVERIFY(run.start({}));
    QVERIFY(run.keys({"Escape"}));
    QVERIFY(run.endsWithZero());
    QCOMPARE(SettingsFile::read(run.settingsFile()), SettingsFile::withValue(SettingsFile::storedChoices(), name, saved));
    const QStringList problems = run.settingProblems();
    QCOMPARE(problems.size(), int(said));
    if (said)
        QVERIFY2(problems.first().contains(QStringLiteral(": setting %1 in ").arg(QLatin1String(name))),
                 qPrintable(problems.first()));
}

// Run mode says, as settings mode does, what it could not take, and takes
// every other setting.
void TestSettingsMode::runModeReadsTheStoredChoices()
{
    SettingsRun run;
    const QByteArray stored = SettingsFile::withValue(SettingsFile::storedChoices(), "stars", "1e9");
    QVERIFY(run.store(SettingsFile::withValue(stored, "monitors", "bogus")));
    QVERIFY(run.start({"/s"}));
    QTRY_COMPARE_WITH_TIMEOUT(run.settingProblems().size(), 2, timeoutMs);
    QVERIFY(run.isRunning());
    const QStringList problems = run.settingProblems();
    QVERIFY2(problems.at(0).contains(": setting stars in ") && problems.at(0).endsWith("using 300"),
             qPrintable(problems.at(0)));
    QVERIFY2(problems.at(1).contains(": setting monitors in ") && problems.at(1).endsWith("using each"),
             qPrintable(problems.at(1)));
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
    QCOMPARE(QFileInfo(run.settingsFile()).fileName(), QStringLiteral("My.conf"));
    QCOMPARE(SettingsFile::read(run.settingsFile()), SettingsFile::storedAs(true));
    const QDir configHome = QFileInfo(QFileInfo(run.settingsFile()).absolutePath()).dir();
    QVERIFY(!QFile::exists(SettingsFile::path(configHome.path())));
}

QTEST_GUILESS_MAIN(TestSettingsMode)

#include "test_settings_mode.moc"
