// Where lumora.scr keeps its files under Wine: the log beside the program,
// or in %LOCALAPPDATA% where that place cannot be written, and a renamed
// file's own registry key and log name (its name up to the first dot).

#include "tests/wine/WinePrefix.h"

#include <QtTest>

namespace {

const QSize screenSize(640, 480);
const int dialogShownMs = 90000;
const int endMs = 15000;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWineFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void logAndSettingFollowTheFilesNameAndFolder_data();
    void logAndSettingFollowTheFilesNameAndFolder();

private:
    // Runs the settings dialog of program, with Space on the manual-close
    // check box, and closes it: the setting is stored under the program's
    // name.
    bool flipTheSetting(WineProcess &program);

    WinePrefix m_prefix;
    QString m_sLocalAppData;
    QScopedPointer<XSession> m_pSession;
};

void TestWineFiles::initTestCase()
{
    QVERIFY(m_prefix.create());
    m_sLocalAppData = m_prefix.unixFolder(QStringLiteral("LOCALAPPDATA"));
    QVERIFY2(QFileInfo(m_sLocalAppData).isDir(), qPrintable(m_sLocalAppData));
}

void TestWineFiles::cleanup()
{
    m_prefix.stopPrograms();
    m_pSession.reset();
}

bool TestWineFiles::flipTheSetting(WineProcess &program)
{
    m_pSession.reset(new XSession);
    if (!m_pSession->start({screenSize}, true))
        return false;
    program.start(m_prefix, m_pSession.data(), {"/c"});
    const XSession::XWindow dialog = activateOnlyWindow(*m_pSession, program.processId(), dialogShownMs);
    return dialog && m_pSession->xdotool({"key", "space"})
        && wineProgramTookIn(*m_pSession, dialog) && m_pSession->xdotool({"key", "Escape"})
        && program.endsWithZeroWithin(endMs);
}

void TestWineFiles::logAndSettingFollowTheFilesNameAndFolder_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("logPlaceTaken");
    QTest::addColumn<QString>("name");

    // Not even root can open a folder as a file: the log's place beside the
    // program cannot be written.
    QTest::newRow("lumora.scr, log beside it") << "lumora.scr" << false << "lumora";
    QTest::newRow("lumora.scr, log's place taken by a folder") << "lumora.scr" << true << "lumora";
    QTest::newRow("my.saver.scr, log beside it") << "my.saver.scr" << false << "my";
    QTest::newRow("my.saver.scr, log's place taken by a folder") << "my.saver.scr" << true << "my";
}

void TestWineFiles::logAndSettingFollowTheFilesNameAndFolder()
{
    QFETCH(QString, fileName);
    QFETCH(bool, logPlaceTaken);
    QFETCH(QString, name);

    QTemporaryDir renamed;
    const QString original = renamed.filePath(fileName);
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_SCR), original));
    WineProcess program(original);
    const QString besideProgram = QFileInfo(program.program()).dir().filePath(name + QStringLiteral(".log"));
    if (logPlaceTaken)
        QVERIFY(QDir().mkdir(besideProgram));
    const QString stateFolder = QDir(m_sLocalAppData).filePath(name);
    QDir(stateFolder).removeRecursively();
    const QString inStateFolder = QDir(stateFolder).filePath(name + QStringLiteral(".log"));
    for (const QString &key : {QStringLiteral("HKCU\\Software\\lumora"), QStringLiteral("HKCU\\Software\\") + name})
        m_prefix.reg({"delete", key, "/f"});

    QVERIFY(flipTheSetting(program));

    const QString expected = logPlaceTaken ? inStateFolder : besideProgram;
    const QByteArray log = contents(expected);
    QVERIFY2(log.startsWith("renderer "), qPrintable(expected + QStringLiteral(": ") + QString::fromUtf8(log)));
    QVERIFY(!QFileInfo(logPlaceTaken ? besideProgram : inStateFolder).isFile());
    QCOMPARE(m_prefix.storedManualClose(name), QStringLiteral("true"));
    if (name != QLatin1String("lumora"))
        QCOMPARE(m_prefix.storedManualClose(QStringLiteral("lumora")), QString());
}

QTEST_GUILESS_MAIN(TestWineFiles)

#include "test_wine_files.moc"
