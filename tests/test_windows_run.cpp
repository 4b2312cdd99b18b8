// Run mode as a user meets it: the program started with the run switch on a
// private X server with a window manager on every screen (or with none, as
// in a kiosk session), driven with xdotool and looked at through Xlib.

#include "tests/support/InputScript.h"
#include "tests/support/LumoraProcess.h"
#include "tests/support/XSession.h"

#include <QtTest>

namespace {

// Small screens keep the software-rendered animation cheap.
const QList<QSize> twoScreens{QSize(320, 240), QSize(400, 300)};
const int windowsShownMs = 30000;
// The program ends after its current frame; on a busy machine, with the
// sanitizers, a frame can take seconds.
const int endMs = 15000;

} // namespace

class TestWindowsRun : public QObject
{
    Q_OBJECT

private slots:
    void everyScreenGetsAHiddenPointerFullScreenWindowOnTop_data();
    void everyScreenGetsAHiddenPointerFullScreenWindowOnTop();
    void inputEndsTheProgram_data();
    void inputEndsTheProgram();
    void manualCloseLeavesInputToAltF4();
    void withoutWindowManagerEveryScreenIsCovered();

private:
    bool startSession(bool bWindowManager = true);
    bool startOnEveryScreen(bool bManualClose);

    QScopedPointer<XSession> m_pSession;
    QScopedPointer<LumoraProcess> m_pLumora;
    QScopedPointer<InputScript> m_pInput;
};

bool TestWindowsRun::startSession(bool bWindowManager)
{
    m_pInput.reset();
    m_pLumora.reset();
    m_pSession.reset(new XSession);
    return m_pSession->start(twoScreens, bWindowManager);
}

// Starts the program in run mode and waits until every screen shows one
// window of the screen's size.
bool TestWindowsRun::startOnEveryScreen(bool bManualClose)
{
    m_pLumora.reset(new LumoraProcess);
    if (bManualClose && !m_pLumora->store(true))
        return false;
    m_pLumora->start(*m_pSession, {"/s"});
    m_pInput.reset(new InputScript(*m_pSession, *m_pLumora, [this](XSession::XWindow window) {
        return m_pSession->ping(window);
    }));
    const qint64 pid = m_pLumora->processId();
    return waitUntil(
        [&] {
            for (int i = 0; i < twoScreens.size(); ++i) {
                const QVector<XSession::XWindow> windows = m_pSession->windowsOf(pid, i);
                if (windows.size() != 1 || m_pSession->rootGeometry(windows.first()).size() != twoScreens.at(i))
                    return false;
            }
            return true;
        },
        windowsShownMs);
}

void TestWindowsRun::everyScreenGetsAHiddenPointerFullScreenWindowOnTop_data()
{
    QTest::addColumn<bool>("manualClose");
    QTest::newRow("manual close off") << false;
    QTest::newRow("manual close on") << true;
}

void TestWindowsRun::everyScreenGetsAHiddenPointerFullScreenWindowOnTop()
{
    QFETCH(bool, manualClose);

    // Over the bare desktop the pointer is the server's visible default.
    QVERIFY(startSession());
    QVERIFY(m_pSession->xdotool({"mousemove", "--sync", "--screen", "0", "40", "40"}));
    QVERIFY(m_pSession->cursorHasVisiblePixels());

    QVERIFY(startOnEveryScreen(manualClose));
    QCOMPARE(m_pLumora->loggedRenderer(), LumoraProcess::expectedRenderer());
    const qint64 pid = m_pLumora->processId();
    for (int i = 0; i < twoScreens.size(); ++i) {
        const XSession::XWindow window = m_pSession->windowsOf(pid, i).value(0);
        QCOMPARE(m_pSession->rootGeometry(window), QRect(QPoint(0, 0), twoScreens.at(i)));
        const QStringList state = m_pSession->atomNames(window, "_NET_WM_STATE");
        QVERIFY2(state.contains("_NET_WM_STATE_ABOVE"), qPrintable(state.join(' ')));
        QVERIFY2(state.contains("_NET_WM_STATE_FULLSCREEN"), qPrintable(state.join(' ')));
    }

    // xdotool waits for the pointer to leave its old coordinates, whatever
    // the screen: every screen gets coordinates of its own.
    for (int i = 0; i < twoScreens.size(); ++i) {
        const QString x = QString::number(200 + 10 * i);
        QVERIFY(m_pSession->xdotool({"mousemove", "--sync", "--screen", QString::number(i), x, "150"}));
        QTRY_VERIFY(!m_pSession->cursorHasVisiblePixels());
    }

    // A window opened later stays below, once the window manager has put it
    // on the screen.
    const XSession::XWindow other = m_pSession->createWindow(QRect(10, 10, 100, 80), 0xffffff, 0);
    QVERIFY(waitUntil([&] { return m_pSession->isViewable(other); }, endMs));
    QVERIFY(m_pInput->handledAllInputAndRuns());
    QVERIFY(m_pSession->isStackedAbove(m_pSession->windowsOf(pid, 0).value(0), other));
    QVERIFY(m_pLumora->isRunning());
}

// Every script ends with the input that ends the program; "running" steps
// check, once the program has handled everything before, that it did not.
void TestWindowsRun::inputEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("script");

    QTest::newRow("a key") << QStringList{"key a"};
    QTest::newRow("a modifier key alone") << QStringList{"key Shift_L"};
    QTest::newRow("a left click") << QStringList{"click 1"};
    QTest::newRow("a right click") << QStringList{"click 3"};
    QTest::newRow("ten moves tolerated, the eleventh ends")
        << QStringList{"moves 0 10", "running", "moves 0 1"};
    QTest::newRow("six moves over each screen's window counted apart")
        << QStringList{"moves 0 6", "moves 1 6", "running", "key a"};
    QTest::newRow("wheel turns never end it")
        << QStringList{"click 4", "click 4", "click 5", "click 5", "running", "click 1"};
    QTest::newRow("releases never end it")
        << QStringList{"keyup a", "mouseup 1", "running", "key space"};
}

void TestWindowsRun::inputEndsTheProgram()
{
    QFETCH(QStringList, script);

    QVERIFY(startSession());
    QVERIFY(startOnEveryScreen(false));
    QVERIFY(m_pInput->handledAllInputAndRuns());
    QVERIFY(m_pInput->play(script));
    QVERIFY2(m_pLumora->endsWithZeroWithin(endMs), qPrintable(m_pLumora->errorOutput()));
}

void TestWindowsRun::manualCloseLeavesInputToAltF4()
{
    QVERIFY(startSession());
    QVERIFY(startOnEveryScreen(true));
    QVERIFY(m_pInput->play({"key a", "key Escape", "click 1", "click 3", "click 4", "moves 0 15", "moves 1 15", "key q",
                  "running"}));
    const qint64 pid = m_pLumora->processId();

    // Alt+F4 closes the active window only.
    const XSession::XWindow first = m_pSession->windowsOf(pid, 0).value(0);
    QVERIFY(m_pSession->xdotool({"windowactivate", QString::number(first)}, 0));
    QVERIFY(m_pSession->xdotool({"key", "alt+F4"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_pSession->windowsOf(pid, 0).isEmpty(), endMs);
    const XSession::XWindow second = m_pSession->windowsOf(pid, 1).value(0);
    QVERIFY(m_pSession->ping(second));
    QVERIFY(m_pLumora->isRunning());
    QCOMPARE(m_pSession->windowsOf(pid, 1), QVector<XSession::XWindow>{second});

    // Closing the last one ends the program.
    QVERIFY(m_pSession->xdotool({"windowactivate", QString::number(second)}, 1));
    QVERIFY(m_pSession->xdotool({"key", "alt+F4"}));
    QVERIFY2(m_pLumora->endsWithZeroWithin(endMs), qPrintable(m_pLumora->errorOutput()));
}

// Nobody acts on the full-screen request without a window manager: the
// windows cover their screens by themselves.
void TestWindowsRun::withoutWindowManagerEveryScreenIsCovered()
{
    QVERIFY(startSession(false));
    QVERIFY(startOnEveryScreen(false));
    const qint64 pid = m_pLumora->processId();
    for (int i = 0; i < twoScreens.size(); ++i)
        QCOMPARE(m_pSession->rootGeometry(m_pSession->windowsOf(pid, i).value(0)), QRect(QPoint(0, 0), twoScreens.at(i)));
    QVERIFY(m_pLumora->isRunning());
}

QTEST_GUILESS_MAIN(TestWindowsRun)

#include "test_windows_run.moc"
