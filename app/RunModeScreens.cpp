/*
 * Gives ScreenWindows two functions, one that builds a placed but hidden window and one that shows
 * it, so that all windows can be placed before the first is shown.
 */
#include "app/RunModeScreens.h"

#include "app/StoredChoices.h"
#include "platform/MonitorWatch.h"
#include "windows/MainWindow.h"
#include "windows/ScreenWindows.h"

namespace {

QWidget *placedWindow(QScreen *pScreen)
{
    auto *pWindow = new MainWindow;
    pWindow->placeOn(pScreen);
    // Read as each window is built, not once for all of them.
    pWindow->session().setChoices(StoredChoices::read());
    pWindow->followFrameTimeOnSoftware();
    return pWindow;
}

} // namespace

RunModeScreens::RunModeScreens()
    : m_pWindows(new ScreenWindows(placedWindow, &QWidget::showFullScreen, this))
{
    setObjectName(QStringLiteral("RunModeScreens"));
    new MonitorWatch(this);
}

RunModeScreens::~RunModeScreens() = default;

void RunModeScreens::coverEveryScreen()
{
    m_pWindows->coverPresentScreens();
}
