// Preview mode as a host meets it: the test plays the host, makes a window
// with Xlib on a private X server, and starts the program with that window's
// id after the preview switch.

#include "tests/support/LumoraProcess.h"
#include "tests/support/XSession.h"

#include <QtTest>

namespace {

const QSize screenSize(640, 480);
const QRect hostGeometry(50, 60, 200, 150);
const unsigned hostBackground = 0xffffff;
const int previewShownMs = 30000;
// The host's window is checked once a second; this leaves room for the
// check's own latency and the program's tear-down.
const int hostGoneEndMs = 2000;

bool hasXErrors(const QString &errors)
{
    return errors.contains("X Error", Qt::CaseInsensitive) || errors.contains("XCB error", Qt::CaseInsensitive)
        || errors.contains("BadWindow");
}

} // namespace

class TestWindowsPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void previewFillsTheHostAndDrawsInIt();
    void previewEndsWhenTheHostGoes();
    void previewKeepsItsSizeAndIgnoresInput();
    void handleThatNamesNoWindowEndsAfterAboutASecond_data();
    void handleThatNamesNoWindowEndsAfterAboutASecond();

private:
    bool startInHost();

    QScopedPointer<XSession> m_pSession;
    QScopedPointer<LumoraProcess> m_pLumora;
    XSession::XWindow m_host = 0;
    XSession::XWindow m_preview = 0;
};

void TestWindowsPreview::init()
{
    m_pSession.reset(new XSession);
    QVERIFY(m_pSession->start({screenSize}, false));
    m_pLumora.reset(new LumoraProcess);
}

void TestWindowsPreview::cleanup()
{
    m_pLumora.reset();
    m_pSession.reset();
}

// Starts the program in preview mode in a new host window and waits until
// the preview is shown inside it.
bool TestWindowsPreview::startInHost()
{
    m_host = m_pSession->createWindow(hostGeometry, hostBackground);
    m_pLumora->start(*m_pSession, {"/p", QString::number(m_host)});
    const bool shown = waitUntil([&] { return m_pSession->mappedChildren(m_host).size() == 1; }, previewShownMs);
    m_preview = m_pSession->mappedChildren(m_host).value(0);
    return shown;
}

void TestWindowsPreview::previewFillsTheHostAndDrawsInIt()
{
    QVERIFY(startInHost());
    QCOMPARE(m_pSession->geometry(m_preview), QRect(QPoint(0, 0), hostGeometry.size()));
    // The dark animation covers the host's white background.
    QTRY_VERIFY(m_pSession->shareOfColour(m_host, hostBackground) < 0.01);
    QCOMPARE(m_pLumora->loggedRenderer(), LumoraProcess::expectedRenderer());
    QVERIFY(m_pLumora->isRunning());
}

void TestWindowsPreview::previewEndsWhenTheHostGoes()
{
    QVERIFY(startInHost());
    QVERIFY(m_pSession->ping(m_preview));
    QVERIFY(m_pLumora->isRunning());

    QElapsedTimer clock;
    clock.start();
    m_pSession->destroyWindow(m_host);
    QVERIFY2(m_pLumora->endsWithZeroWithin(hostGoneEndMs), qPrintable(m_pLumora->errorOutput()));
    qInfo("ended %lld ms after the host's window was destroyed", clock.elapsed());
    // The host took the preview's window with it; that is no error.
    QVERIFY2(!hasXErrors(m_pLumora->errorOutput()), qPrintable(m_pLumora->errorOutput()));
}

void TestWindowsPreview::previewKeepsItsSizeAndIgnoresInput()
{
    QVERIFY(startInHost());
    m_pSession->resizeWindow(m_host, QSize(320, 240));
    QVERIFY(m_pSession->xdotool({"mousemove", "--window", QString::number(m_preview), "20", "20"}));
    QVERIFY(m_pSession->xdotool({"click", "1"}));
    QVERIFY(m_pSession->xdotool({"mousemove", "--window", QString::number(m_preview), "120", "90"}));
    QVERIFY(m_pSession->xdotool({"click", "3"}));
    QVERIFY(m_pSession->xdotool({"key", "a", "Escape", "alt+F4"}));
    QVERIFY(m_pSession->ping(m_preview));

    QVERIFY(m_pLumora->isRunning());
    QCOMPARE(m_pSession->mappedChildren(m_host), QVector<XSession::XWindow>{m_preview});
    QCOMPARE(m_pSession->geometry(m_preview), QRect(QPoint(0, 0), hostGeometry.size()));
    QCOMPARE(m_pSession->geometry(m_host).size(), QSize(320, 240));
}

void TestWindowsPreview::handleThatNamesNoWindowEndsAfterAboutASecond_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("zero") << "zero";
    QTest::newRow("a live window's id in hexadecimal") << "hexadecimal";
    QTest::newRow("a destroyed window's id") << "stale";
    QTest::newRow("no number") << "text";
    QTest::newRow("largest 32-bit number") << "largest";
}

void TestWindowsPreview::handleThatNamesNoWindowEndsAfterAboutASecond()
{
    QFETCH(QString, kind);

    const XSession::XWindow window = m_pSession->createWindow(hostGeometry, hostBackground);
    QString handle;
    if (kind == "zero") {
        handle = "0";
    } else if (kind == "hexadecimal") {
        handle = "0x" + QString::number(window, 16);
    } else if (kind == "stale") {
        m_pSession->destroyWindow(window);
        handle = QString::number(window);
    } else if (kind == "text") {
        handle = "zzz";
    } else {
        handle = "4294967295";
    }

    // Such a preview stays a window of the desktop until the watch, a second
    // after the preview was shown (a timer may be a few percent early), finds
    // no host and ends the program. The lower bound counts from the last look
    // that found no window yet (before the window was shown), the end limit
    // from the first that found it.
    QElapsedTimer sinceNotShown;
    sinceNotShown.start();
    m_pLumora->start(*m_pSession, {"/p", handle});
    const qint64 pid = m_pLumora->processId();
    QVERIFY(waitUntil(
        [&] {
            if (!m_pSession->windowsOf(pid, 0).isEmpty())
                return true;
            sinceNotShown.start();
            return false;
        },
        previewShownMs));
    QVERIFY2(m_pLumora->endsWithZeroWithin(hostGoneEndMs), qPrintable(m_pLumora->errorOutput()));
    const qint64 elapsedMs = sinceNotShown.elapsed();
    QVERIFY2(elapsedMs >= 900, qPrintable(QString::number(elapsedMs)));
    QVERIFY2(!hasXErrors(m_pLumora->errorOutput()), qPrintable(m_pLumora->errorOutput()));
    if (kind != "stale")
        QVERIFY(m_pSession->mappedChildren(window).isEmpty());
}

QTEST_GUILESS_MAIN(TestWindowsPreview)

#include "test_windows_preview.moc"
