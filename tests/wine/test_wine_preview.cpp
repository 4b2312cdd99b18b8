// Preview mode of lumora.scr under Wine: a small Win32 host program plays
// the Screen Saver Settings applet, opens a window and starts the saver with
// its handle, and reports what it sees of the saver's window and when the
// saver ended.

#include "tests/wine/WinePrefix.h"

#include <QtTest>

namespace {

const QSize hostClientSize(320, 200);
const int previewShownMs = 90000;
// The saver notices at its next check of the host, after its current frame.
const int endMs = 15000;
// Without a host the saver ends at its first check of the host, a second
// after its window is shown; its start under Wine, with Wine's session up,
// takes another two or three seconds on a loaded machine.
const int endsAtOnceMs = 10000;

} // namespace

class TestWinePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void previewIsTheHostsChildAndEndsWithIt();
    void noHostEndsAtOnce_data();
    void noHostEndsAtOnce();

private:
    bool startHost(const QStringList &arguments);
    // The host's report of the saver's end: its exit code and the
    // milliseconds it took.
    bool saverEnded(int *pExitCode, int *pMs);

    WinePrefix m_prefix;
    // The saver the host starts, from a folder of its own for its log.
    QTemporaryDir m_saverFolder;
    QString m_sSaver;
    QScopedPointer<XSession> m_pSession;
    QScopedPointer<WineProcess> m_pHost;
};

void TestWinePreview::initTestCase()
{
    QVERIFY(m_prefix.create());
    m_sSaver = m_saverFolder.filePath(QStringLiteral("lumora.scr"));
    QVERIFY(QFile::copy(QStringLiteral(LUMORA_SCR), m_sSaver));
}

void TestWinePreview::cleanup()
{
    m_pHost.reset();
    m_prefix.stopPrograms();
    m_pSession.reset();
}

bool TestWinePreview::startHost(const QStringList &arguments)
{
    m_pSession.reset(new XSession);
    if (!m_pSession->start({QSize(640, 400)}, true))
        return false;
    m_pHost.reset(new WineProcess(QStringLiteral(LUMORA_PREVIEW_HOST)));
    m_pHost->start(m_prefix, m_pSession.data(), QStringList{WinePrefix::windowsPath(m_sSaver)} + arguments);
    return m_pHost->isRunning();
}

// "saver-exit <code> <milliseconds>"
bool TestWinePreview::saverEnded(int *pExitCode, int *pMs)
{
    const QString end = m_pHost->nextLine(previewShownMs);
    const QStringList words = end.split(QLatin1Char(' '));
    if (words.size() != 3 || words.first() != QLatin1String("saver-exit")) {
        qWarning("the host reported \"%s\"", qPrintable(end));
        return false;
    }
    *pExitCode = words.at(1).toInt();
    *pMs = words.at(2).toInt();
    return true;
}

void TestWinePreview::previewIsTheHostsChildAndEndsWithIt()
{
    QVERIFY(startHost({QString::number(hostClientSize.width()), QString::number(hostClientSize.height())}));
    QVERIFY(m_pHost->nextLine(previewShownMs).startsWith("host "));

    // At (0,0) of the host's client area, of its size, with the child style.
    const QString child = QStringLiteral("child 0 0 %1 %2 1").arg(hostClientSize.width()).arg(hostClientSize.height());
    QCOMPARE(m_pHost->nextLine(previewShownMs), child);
    QCOMPARE(LumoraProcess::rendererLoggedBeside(m_sSaver), LumoraProcess::expectedRenderer());
    // Its window's messages are handled: the saver has gone past its start.
    m_pHost->write("ping\n");
    QCOMPARE(m_pHost->nextLine(endMs), QStringLiteral("pong 1"));

    m_pHost->write("close\n");
    int exitCode = -1;
    int ms = 0;
    QVERIFY(saverEnded(&exitCode, &ms));
    QCOMPARE(exitCode, 0);
    qInfo("the saver ended %d ms after its host's window was destroyed", ms);
    QVERIFY(m_pHost->endsWithZeroWithin(endMs));
}

void TestWinePreview::noHostEndsAtOnce_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("/p 0") << QStringLiteral("0");
    QTest::newRow("/p xyz") << QStringLiteral("xyz");
}

// Timed by the host from the saver's start, when the host is already missing.
void TestWinePreview::noHostEndsAtOnce()
{
    QFETCH(QString, host);

    QVERIFY(startHost({"/p", host}));
    int exitCode = -1;
    int ms = 0;
    QVERIFY(saverEnded(&exitCode, &ms));
    QCOMPARE(exitCode, 0);
    qInfo("the saver ended %d ms after its start", ms);
    QVERIFY2(ms <= endsAtOnceMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    QVERIFY(m_pHost->endsWithZeroWithin(endMs));
}

QTEST_GUILESS_MAIN(TestWinePreview)

#include "test_wine_preview.moc"
