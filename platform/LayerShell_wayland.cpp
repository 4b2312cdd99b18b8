#include "platform/LayerShell.h"

#include "platform/DisplayState.h"
#include "platform/WaylandQt.h"

#include <LayerShellQt/Shell>
#include <LayerShellQt/Window>
#include <QGuiApplication>

#include <cstring>
#include <wayland-client.h>

namespace {

const char *const layerShellInterface = "zwlr_layer_shell_v1";

void noteGlobal(void *pFound, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, layerShellInterface) == 0)
        *static_cast<bool *>(pFound) = true;
}

void ignoreRemovedGlobal(void *, wl_registry *, uint32_t)
{
}

// Asks Qt's connection for the compositor's globals, on a queue of our own
// so that none of Qt's events are dispatched here.
bool compositorOffersLayerShell(wl_display *pDisplay)
{
    bool found = false;
    wl_event_queue *pQueue = wl_display_create_queue(pDisplay);
    auto *pWrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(pDisplay));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(pWrapper), pQueue);
    wl_registry *pRegistry = wl_display_get_registry(pWrapper);
    static const wl_registry_listener listener = {noteGlobal, ignoreRemovedGlobal};
    wl_registry_add_listener(pRegistry, &listener, &found);
    wl_display_roundtrip_queue(pDisplay, pQueue);
    wl_registry_destroy(pRegistry);
    wl_proxy_wrapper_destroy(pWrapper);
    wl_event_queue_destroy(pQueue);
    return found;
}

QString lacksLayerShell()
{
    return QStringLiteral("the Wayland compositor has no layer shell (%1)").arg(QLatin1String(layerShellInterface));
}

// Asked on a connection of our own before Qt connects: Qt 6 told to use the
// layer shell aborts on a compositor without it. A socket handed over in
// WAYLAND_SOCKET serves one connection only, Qt's; it is asked later.
bool compositorLacksLayerShellBeforeQt()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    wl_display *pDisplay = wl_display_connect(nullptr);
    if (!pDisplay)
        return false;
    const bool offered = compositorOffersLayerShell(pDisplay);
    wl_display_disconnect(pDisplay);
    return !offered;
}

} // namespace

QString LayerShell::prepare()
{
    if (!DisplayState::isWaylandReachable())
        return QStringLiteral("no Wayland connection (neither WAYLAND_SOCKET nor WAYLAND_DISPLAY leads to a compositor)");
    if (compositorLacksLayerShellBeforeQt())
        return lacksLayerShell();
    qputenv("QT_QPA_PLATFORM", "wayland");
    LayerShellQt::Shell::useLayerShell();
    return QString();
}

QString LayerShell::compositorLacks()
{
    wl_display *pDisplay = WaylandQt::display();
    if (pDisplay && compositorOffersLayerShell(pDisplay))
        return QString();
    return lacksLayerShell();
}

bool LayerShell::isOutput(QScreen *pScreen)
{
    return WaylandQt::isOutput(pScreen);
}

void LayerShell::placeOnBackground(QWindow *pWindow, QScreen *pScreen)
{
    LayerShellQt::Window *pLayer = LayerShellQt::Window::get(pWindow);
    pLayer->setLayer(LayerShellQt::Window::LayerBackground);
    pLayer->setAnchors(LayerShellQt::Window::Anchors(LayerShellQt::Window::AnchorTop | LayerShellQt::Window::AnchorBottom
                                                     | LayerShellQt::Window::AnchorLeft | LayerShellQt::Window::AnchorRight));
    // -1: the whole output, whatever panels reserve; nothing reserved for us.
    pLayer->setExclusiveZone(-1);
    pLayer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityNone);
    WaylandQt::placeOnOutput(pWindow, pScreen);
    pLayer->setScope(QStringLiteral("wallpaper"));
}
