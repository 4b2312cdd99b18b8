/*
 * Reaches the Wayland objects through Qt 6's typed native interfaces, which are null on another
 * platform and so are tested first. The layer surface takes its output from the window's own
 * screen.
 */
#include "platform/WaylandQt.h"

#include <LayerShellQt/Window>
#include <QGuiApplication>
#include <QScreen>

wl_display *WaylandQt::display()
{
    auto *pWayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return pWayland ? pWayland->display() : nullptr;
}

bool WaylandQt::isOutput(QScreen *pScreen)
{
    auto *pWayland = pScreen->nativeInterface<QNativeInterface::QWaylandScreen>();
    return pWayland && pWayland->output();
}

void WaylandQt::placeOnOutput(QWindow *pWindow, QScreen *pScreen)
{
    pWindow->setScreen(pScreen);
    LayerShellQt::Window::get(pWindow)->setScreenConfiguration(LayerShellQt::Window::ScreenFromQWindow);
}
