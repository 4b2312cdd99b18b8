/*
 * Hands ScreenWindows a factory for background windows and leaves it to follow the screens and
 * show what the factory returns.
 */
#include "windows/LayerWindows.h"

#include "platform/LayerShell.h"
#include "windows/HackWindow.h"

#include <QScreen>

#include <utility>

LayerWindows::LayerWindows(const QString &output, SetUp setUp)
    : m_sOutput(output)
    , m_setUp(std::move(setUp))
    , m_windows([this](QScreen *pScreen) { return makeWindow(pScreen); }, &QWidget::show)
{
}

bool LayerWindows::coverPresentOutputs()
{
    return m_windows.coverPresentScreens();
}

// A window the compositor closes (its output went away) deletes itself.
QWidget *LayerWindows::makeWindow(QScreen *pScreen) const
{
    // Null leaves the screen bare: with output "DP-1", a screen named "HDMI-A-1" gets no window.
    if (!LayerShell::isOutput(pScreen) || (!m_sOutput.isEmpty() && pScreen->name() != m_sOutput))
        return nullptr;
    auto *pWindow = new HackWindow(HackWindow::Placement::LayerSurface);
    pWindow->setAttribute(Qt::WA_DeleteOnClose);
    // Creates the native window now, because windowHandle() is null until it exists and the
    // placement needs it.
    pWindow->winId();
    LayerShell::placeOnBackground(pWindow->windowHandle(), pScreen);
    pWindow->session().setScreen(pScreen);
    m_setUp(pWindow);
    return pWindow;
}
