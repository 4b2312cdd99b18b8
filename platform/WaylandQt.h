#pragma once

struct wl_display;
class QScreen;
class QWindow;

// What the layer shell needs of Qt's Wayland platform where Qt 5 and Qt 6
// differ: the connection, its outputs, and how a layer surface is tied to
// its output.
namespace WaylandQt {

// Qt's own Wayland connection, or null when Qt runs on another platform.
wl_display *display();

// Whether screen stands for one of the compositor's outputs.
bool isOutput(QScreen *pScreen);

// Before window is first shown: its layer surface goes on screen's output.
void placeOnOutput(QWindow *pWindow, QScreen *pScreen);

} // namespace WaylandQt
