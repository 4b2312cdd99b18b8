/*
 * Looks up Qt 5's Wayland objects by name through the platform native interface, which hands them
 * back as untyped pointers. The layer surface's output is named outright, besides being the
 * window's screen.
 */
#include "platform/WaylandQt.h"

#include <LayerShellQt/Window>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

wl_display *WaylandQt::display()
{
    return static_cast<wl_display *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
}

bool WaylandQt::isOutput(QScreen *pScreen)
{
    return QGuiApplication::platformNativeInterface()->nativeResourceForScreen("output", pScreen) != nullptr;
}

void WaylandQt::placeOnOutput(QWindow *pWindow, QScreen *pScreen)
{
    pWindow->setScreen(pScreen);
    LayerShellQt::Window::get(pWindow)->setDesiredOutput(pScreen);
}
