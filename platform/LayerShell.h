#pragma once

#include <QString>

class QScreen;
class QWindow;

// Wayland's layer shell: windows that the compositor places in a layer of
// an output instead of managing them, as wallpapers and lock screens are.
namespace LayerShell {

// Before the application object exists: why this session cannot have layer
// surfaces (this build lacks them, there is no Wayland connection, or the
// compositor lacks the protocol); empty when it may. When it may, the
// application object to come connects to the compositor and makes its
// windows layer surfaces.
QString prepare();

// With the application object: why the compositor cannot give layer
// surfaces (it lacks the protocol); empty when it can.
QString compositorLacks();

// Whether screen is one of the compositor's outputs, not the stand-in Qt
// keeps while the compositor has none.
bool isOutput(QScreen *pScreen);

// Before window is first shown: a surface on the background layer of
// screen, anchored to all its edges and sized by the compositor, that
// takes no keyboard input and leaves others' exclusive zones alone.
void placeOnBackground(QWindow *pWindow, QScreen *pScreen);

} // namespace LayerShell
