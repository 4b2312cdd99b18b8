#include "app/RunModeScreens.h"

#include "platform/MonitorWatch.h"
#include "windows/MainWindow.h"

#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <utility>

RunModeScreens::RunModeScreens(QVector<QSharedPointer<MainWindow>> &windows)
    : m_windows(windows)
{
    setObjectName(QStringLiteral("RunModeScreens"));
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &RunModeScreens::coverNewScreen);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &RunModeScreens::dropWindowsOf);
    new MonitorWatch(this);
}

RunModeScreens::~RunModeScreens() = default;

void RunModeScreens::coverEveryScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *pScreen : screens)
        addPlacedWindow(pScreen);
    for (const QSharedPointer<MainWindow> &pWindow : std::as_const(m_windows))
        pWindow->showFullScreen();
}

void RunModeScreens::coverNewScreen(QScreen *pScreen)
{
    addPlacedWindow(pScreen);
    m_windows.last()->showFullScreen();
}

// The windows are found by the screen they were placed on: Qt moves a
// screen's windows to another one when it goes. Each is hidden first (the
// deletion of a visible window counts as closing it, and the last one
// closed would end the program), then deleted as at the end of the program.
void RunModeScreens::dropWindowsOf(QScreen *pScreen)
{
    const auto onScreen = [pScreen](const QSharedPointer<MainWindow> &pWindow) {
        return pWindow->placedScreen() == pScreen;
    };
    const auto gone = std::stable_partition(m_windows.begin(), m_windows.end(), std::not_fn(onScreen));
    std::for_each(gone, m_windows.end(), [](const QSharedPointer<MainWindow> &pWindow) { pWindow->hide(); });
    m_windows.erase(gone, m_windows.end());
}

void RunModeScreens::addPlacedWindow(QScreen *pScreen)
{
    QSharedPointer<MainWindow> pWindow(new MainWindow);
    pWindow->placeOn(pScreen);
    pWindow->followFrameTimeOnSoftware();
    m_windows.append(pWindow);
}
