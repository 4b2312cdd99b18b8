#pragma once

#include "core/SettingValues.h"

struct HackOptions;
class QtLumora;

// What the hack's settings make of each of its windows: the frame interval,
// the battery saver and the scale, chosen by the frame time when none was
// given. The frame-rate overlay, if asked for, shows what came of them.
class HackWiring
{
public:
    explicit HackWiring(const HackOptions &options);

    // Before pWindow is first shown.
    void wire(QtLumora *pWindow) const;

private:
    SettingValues m_settings;
};
