#include "platform/WaylandQt.h"

#include <LayerShellQt/Window>
#include <QGuiApplication>

wl_display *WaylandQt::display()
{
    auto *pWayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return pWayland ? pWayland->display() : nullptr;
}

void WaylandQt::placeOnOutput(QWindow *pWindow, QScreen *pScreen)
{
    pWindow->setScreen(pScreen);
    LayerShellQt::Window::get(pWindow)->setScreenConfiguration(LayerShellQt::Window::ScreenFromQWindow);
}
