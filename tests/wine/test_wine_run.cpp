// Run mode of lumora.scr under Wine, as a Windows user meets it: started
// with the run switch, its window covers the screen and shows the animation;
// input ends it as it does on Windows.

#include "tests/support/InputScript.h"
#include "tests/wine/WinePrefix.h"

#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const QSize screenSize(400, 300);
// A first start in a prefix sets up its Windows session, with the software
// renderer on a loaded machine.
const int windowShownMs = 90000;
// The program ends after its current frame.
const int endMs = 15000;

struct PictureSummary {
    double darkBlueShare = 0.0; // the animation's background gradient
    int brightPixels = 0;       // particles
};

PictureSummary summarise(Display *pDisplay, unsigned long window, const QSize &size)
{
    PictureSummary summary;
    XImage *pImage = XGetImage(pDisplay, window, 0, 0, unsigned(size.width()), unsigned(size.height()), AllPlanes,
                               ZPixmap);
    if (!pImage)
        return summary;
    int darkBlue = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const unsigned long pixel = XGetPixel(pImage, x, y);
            const int red = int(pixel >> 16 & 0xff), green = int(pixel >> 8 & 0xff), blue = int(pixel & 0xff);
            if (blue > 0 && blue >= red && qMax(red, qMax(green, blue)) < 96)
                ++darkBlue;
            if (qMax(red, qMax(green, blue)) > 200)
                ++summary.brightPixels;
        }
    }
    XDestroyImage(pImage);
    summary.darkBlueShare = double(darkBlue) / (size.width() * size.height());
    return summary;
}

} // namespace

class TestWineRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowCoversTheScreenAndShowsTheAnimation_data();
    void windowCoversTheScreenAndShowsTheAnimation();
    void inputEndsTheProgram_data();
    void inputEndsTheProgram();
    void manualCloseLeavesInputToAltF4();

private:
    bool start(const QStringList &arguments);
    XSession::XWindow window() const;
    bool activate();

    WinePrefix m_prefix;
    QScopedPointer<XSession> m_pSession;
    QScopedPointer<WineProcess> m_pLumora;
    QScopedPointer<InputScript> m_pInput;
};

void TestWineRun::initTestCase()
{
    QVERIFY(m_prefix.create());
}

void TestWineRun::cleanup()
{
    m_pInput.reset();
    m_pLumora.reset();
    m_prefix.stopPrograms();
    m_pSession.reset();
}

// Starts the program and waits until it shows one window of the screen's
// size.
bool TestWineRun::start(const QStringList &arguments)
{
    m_pInput.reset();
    m_pLumora.reset();
    m_pSession.reset(new XSession);
    if (!m_pSession->start({screenSize}, true))
        return false;
    m_pLumora.reset(new WineProcess);
    m_pLumora->start(m_prefix, m_pSession.data(), arguments);
    m_pInput.reset(new InputScript(*m_pSession, *m_pLumora, [this](XSession::XWindow window) {
        return wineProgramTookIn(*m_pSession, window);
    }));
    return waitUntil(
        [&] {
            const QVector<XSession::XWindow> windows = m_pSession->windowsOf(m_pLumora->processId(), 0);
            return windows.size() == 1 && m_pSession->rootGeometry(windows.first()).size() == screenSize;
        },
        windowShownMs);
}

// Gives the window the keyboard and waits until Wine has taken in the
// change: keys typed before would go nowhere.
bool TestWineRun::activate()
{
    const XSession::XWindow target = window();
    return m_pSession->xdotool({"windowactivate", "--sync", QString::number(target)})
        && wineProgramTookIn(*m_pSession, target);
}

XSession::XWindow TestWineRun::window() const
{
    return m_pSession->windowsOf(m_pLumora->processId(), 0).value(0);
}

void TestWineRun::windowCoversTheScreenAndShowsTheAnimation_data()
{
    QTest::addColumn<QString>("runSwitch");
    QTest::newRow("/s") << QStringLiteral("/s");
    QTest::newRow("-S") << QStringLiteral("-S");
}

void TestWineRun::windowCoversTheScreenAndShowsTheAnimation()
{
    QFETCH(QString, runSwitch);

    QVERIFY(start({runSwitch}));
    QCOMPARE(m_pSession->rootGeometry(window()), QRect(QPoint(0, 0), screenSize));
    QCOMPARE(m_pLumora->loggedRenderer(), LumoraProcess::expectedRenderer());
    // The dark blue-green gradient with bright particles on it.
    QTRY_VERIFY_WITH_TIMEOUT(summarise(m_pSession->display(), window(), screenSize).darkBlueShare > 0.8,
                             windowShownMs);
    QTRY_VERIFY(summarise(m_pSession->display(), window(), screenSize).brightPixels > 0);
    QVERIFY(m_pLumora->isRunning());
}

// "running" steps check, once the program has taken in everything before,
// that it did not end; the last step ends it.
void TestWineRun::inputEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("script");

    QTest::newRow("a key") << QStringList{"key a"};
    QTest::newRow("a click") << QStringList{"click 1"};
    QTest::newRow("ten moves tolerated, the eleventh ends") << QStringList{"moves 0 10", "running", "moves 0 1"};
}

void TestWineRun::inputEndsTheProgram()
{
    QFETCH(QStringList, script);

    QVERIFY(start({"/s"}));
    QVERIFY(activate());
    QVERIFY(m_pInput->play(script));
    QVERIFY(m_pLumora->endsWithZeroWithin(endMs));
}

void TestWineRun::manualCloseLeavesInputToAltF4()
{
    QVERIFY(m_prefix.storeManualClose(true));
    QVERIFY(start({"/s"}));
    QVERIFY(activate());
    QVERIFY(m_pInput->play({"key a", "key Escape", "click 1", "click 3", "moves 0 15", "running"}));
    QCOMPARE(m_pSession->windowsOf(m_pLumora->processId(), 0).size(), 1);
    // Alt+F4 closes the window, and with its only window the program ends.
    QVERIFY(m_pSession->xdotool({"key", "alt+F4"}));
    QVERIFY(m_pLumora->endsWithZeroWithin(endMs));
    QVERIFY(m_prefix.storeManualClose(false));
}

QTEST_GUILESS_MAIN(TestWineRun)

#include "test_wine_run.moc"
