// ScreenWindows, the window on every screen, with screens added and removed
// through Qt's platform interface as a platform plug-in reports monitors
// plugged in and out. Plain widgets stand for the animation's windows.

#include "windows/ScreenWindows.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>

namespace {

class FakeScreen : public QPlatformScreen
{
public:
    FakeScreen(const QString &name, int x)
        : m_sName(name)
        , m_geometry(x, 0, 320, 240)
    {
    }

    QRect geometry() const override { return m_geometry; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return m_sName; }

private:
    QString m_sName;
    QRect m_geometry;
};

// What the program does in its event loop, where the last window closed
// ends it.
void inEventLoop(const std::function<void()> &step)
{
    QTimer::singleShot(0, qApp, [step] {
        step();
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
}

} // namespace

class TestWindowsScreenWindows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startUpMakesEveryWindowBeforeShowingAny();
    void windowsComeAndGoWithTheirScreens();
    void screensLeftBareAndWindowsGoneByThemselves();

private:
    // Qt owns a platform screen once added and deletes it when it is removed;
    // cleanup removes those a failed test left.
    FakeScreen *plugIn(const QString &name, int x);
    void unplug(FakeScreen *pScreen);
    // Makes a window for every screen but those named in m_bare, and notes
    // what it makes and shows in m_events.
    std::unique_ptr<ScreenWindows> follow();
    QWidget *windowOn(const QString &screenName) const;

    QStringList m_bare;
    QStringList m_events;
    QHash<QString, QPointer<QWidget>> m_made;
    QVector<FakeScreen *> m_plugged;
};

FakeScreen *TestWindowsScreenWindows::plugIn(const QString &name, int x)
{
    auto *pScreen = new FakeScreen(name, x);
    m_plugged << pScreen;
    QWindowSystemInterface::handleScreenAdded(pScreen);
    return pScreen;
}

void TestWindowsScreenWindows::unplug(FakeScreen *pScreen)
{
    m_plugged.removeOne(pScreen);
    QWindowSystemInterface::handleScreenRemoved(pScreen);
}

std::unique_ptr<ScreenWindows> TestWindowsScreenWindows::follow()
{
    const auto make = [this](QScreen *pScreen) -> QWidget * {
        if (m_bare.contains(pScreen->name()))
            return nullptr;
        auto *pWindow = new QWidget;
        pWindow->setObjectName(pScreen->name());
        m_made.insert(pScreen->name(), pWindow);
        m_events << QStringLiteral("make ") + pScreen->name();
        return pWindow;
    };
    const auto show = [this](QWidget *pWindow) {
        m_events << QStringLiteral("show ") + pWindow->objectName();
        pWindow->show();
    };
    return std::make_unique<ScreenWindows>(make, show);
}

QWidget *TestWindowsScreenWindows::windowOn(const QString &screenName) const
{
    return m_made.value(screenName);
}

void TestWindowsScreenWindows::cleanup()
{
    while (!m_plugged.isEmpty())
        unplug(m_plugged.last());
    m_bare.clear();
    m_events.clear();
    m_made.clear();
}

void TestWindowsScreenWindows::startUpMakesEveryWindowBeforeShowingAny()
{
    const QString primary = QGuiApplication::primaryScreen()->name();
    FakeScreen *pLeft = plugIn(QStringLiteral("left"), 1000);
    FakeScreen *pRight = plugIn(QStringLiteral("right"), 2000);
    {
        const std::unique_ptr<ScreenWindows> pWindows = follow();
        QVERIFY(pWindows->coverPresentScreens());
        QCOMPARE(m_events, (QStringList{"make " + primary, "make left", "make right", "show " + primary,
                                        "show left", "show right"}));
        for (const QString &name : {primary, QStringLiteral("left"), QStringLiteral("right")})
            QVERIFY2(windowOn(name) && windowOn(name)->isVisible(), qPrintable(name));
    }
    // The follower's windows went with it.
    QCOMPARE(m_made.size(), 3);
    for (const QPointer<QWidget> &pWindow : std::as_const(m_made))
        QVERIFY(pWindow.isNull());
    unplug(pRight);
    unplug(pLeft);
}

// The primary screen is left bare, so that the window of the screen that
// goes is the last one shown: deleted while visible it would count as the
// last window closed and end the program.
void TestWindowsScreenWindows::windowsComeAndGoWithTheirScreens()
{
    m_bare << QGuiApplication::primaryScreen()->name();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    const std::unique_ptr<ScreenWindows> pWindows = follow();
    QVERIFY(!pWindows->coverPresentScreens());

    FakeScreen *pComing = plugIn(QStringLiteral("coming"), 1000);
    QCOMPARE(m_events, (QStringList{"make coming", "show coming"}));
    QVERIFY(windowOn(QStringLiteral("coming"))->isVisible());
    FakeScreen *pStaying = plugIn(QStringLiteral("staying"), 2000);
    QVERIFY(windowOn(QStringLiteral("staying"))->isVisible());

    inEventLoop([&] { unplug(pComing); });
    QVERIFY(!windowOn(QStringLiteral("coming")));
    QVERIFY(windowOn(QStringLiteral("staying"))->isVisible());
    inEventLoop([&] { unplug(pStaying); });
    QVERIFY(!windowOn(QStringLiteral("staying")));
    QCOMPARE(lastClosed.count(), 0);

    // A screen that comes back gets a window of its own again.
    FakeScreen *pBack = plugIn(QStringLiteral("coming"), 1000);
    QVERIFY(windowOn(QStringLiteral("coming")) && windowOn(QStringLiteral("coming"))->isVisible());
    QCOMPARE(m_events.count(QStringLiteral("make coming")), 2);
    unplug(pBack);
}

void TestWindowsScreenWindows::screensLeftBareAndWindowsGoneByThemselves()
{
    m_bare << QGuiApplication::primaryScreen()->name() << QStringLiteral("bare");
    const std::unique_ptr<ScreenWindows> pWindows = follow();
    QVERIFY(!pWindows->coverPresentScreens());
    FakeScreen *pBare = plugIn(QStringLiteral("bare"), 1000);
    QVERIFY(m_events.isEmpty());

    // A window that deletes itself when closed, as a layer surface does
    // when the compositor closes it, then its screen going.
    FakeScreen *pClosing = plugIn(QStringLiteral("closing"), 2000);
    QPointer<QWidget> pClosed = windowOn(QStringLiteral("closing"));
    pClosed->setAttribute(Qt::WA_DeleteOnClose);
    pClosed->close();
    QTRY_VERIFY(pClosed.isNull());
    unplug(pClosing);
    unplug(pBare);
    QCOMPARE(m_events, (QStringList{"make closing", "show closing"}));
}

// The offscreen platform: its windows need no display, and its screens are
// only the ones Qt is told of.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestWindowsScreenWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windows_screen_windows.moc"
