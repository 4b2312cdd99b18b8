// Settings mode of the real program, driven from outside as a user would:
// the check box starts with the stored value, each press of Space on it
// flips it, and closing the dialog ends the program with 0 after saving the
// final value.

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
