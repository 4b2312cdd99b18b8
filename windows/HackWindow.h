#pragma once

#include "animation/QtLumora.h"

// The hack's animation in a top-level window of its own, titled "Lumora":
// an ordinary window when no host gives it one, or a Wayland output's
// background layer surface (which the compositor sizes).
class HackWindow : public QtLumora
{
    Q_OBJECT

public:
    enum class Placement { OwnWindow, LayerSurface };

    explicit HackWindow(Placement placement);
};
