/*
 * Refuses layer surfaces throughout: both checks give the same reason, no screen counts as an
 * output, and placing does nothing.
 */
#include "platform/LayerShell.h"

// Built without LayerShellQt.

QString LayerShell::prepare()
{
    return QStringLiteral("this build has no Wayland layer-shell support (LayerShellQt was not found)");
}

QString LayerShell::compositorLacks()
{
    return prepare();
}

bool LayerShell::isOutput(QScreen *)
{
    return false;
}

void LayerShell::placeOnBackground(QWindow *, QScreen *)
{
}
