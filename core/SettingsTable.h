#pragma once

#include "core/Setting.h"

#include <iterator>

// Every user setting, once. Its row says where it is stored, its type,
// default and range, and how each host offers it; the settings file and the
// registry, the hack's options and usage, the Plasma wallpaper's item and the
// hosts' own descriptions (XScreenSaver's, Plasma's) all follow this table, and
// a test holds the descriptions to it.
//
// A new setting is a key here, its row below, and its use in the picture.
enum class SettingKey { ManualClose, Delay, Scale, AutomaticScale, BatterySaver, ShowFrameRate };

namespace SettingsTable {

using Host = Setting::Host;
using Type = Setting::Type;
using Unit = Setting::Unit;

inline constexpr Setting settings[] = {
    {int(SettingKey::ManualClose), "m_bManualClose", Type::Bool, 0, 0, 1,
     "Manual close (ALT+F4)", "",
     "close each full-screen window with Alt+F4 only",
     {{Host::Dialog, "m_bManualClose", Unit::Same, 0, 1}}},
    {int(SettingKey::Delay), "delay", Type::Int, 25000, 0, 1000000,
     "Frame rate", "MICROSECONDS",
     "time between frames, 0 to 1000000 (default 25000; 0: as fast as the display allows)",
     {{Host::Hack, "delay", Unit::Same, 0, 1000000},
      {Host::XScreenSaver, "delay", Unit::Same, 0, 100000},
      {Host::Plasma, "FrameRate", Unit::PerSecond, 1, 240}}},
    {int(SettingKey::Scale), "scale", Type::Real, 1, 0.1, 1,
     "Resolution", "FRACTION",
     "draw at this fraction of the window's resolution, 0.1 to 1, and stretch it (default 1; chosen by "
     "frame time on software OpenGL)",
     {{Host::Hack, "scale", Unit::Same, 0.1, 1},
      {Host::XScreenSaver, "scale", Unit::Same, 0.1, 1},
      {Host::Plasma, "ResolutionScale", Unit::Percent, 10, 100}}},
    {int(SettingKey::AutomaticScale), "automaticScale", Type::Bool, 1, 0, 1,
     "Choose the resolution from the frame time", "", "",
     {{Host::Plasma, "AutomaticScale", Unit::Same, 0, 1}}},
    {int(SettingKey::BatterySaver), "batterySaver", Type::Bool, 1, 0, 1,
     "Half the frame rate on battery power", "",
     "keep the frame rate on battery power (by default the time between frames doubles while on battery)",
     {{Host::Hack, "no-battery-saver", Unit::Same, 0, 1},
      {Host::XScreenSaver, "batterysaver", Unit::Same, 0, 1},
      {Host::Plasma, "BatterySaver", Unit::Same, 0, 1}}},
    {int(SettingKey::ShowFrameRate), "fps", Type::Bool, 0, 0, 1,
     "Show frame rate", "",
     "show frames per second, frame time, renderer and scale (and every 5 s on standard error)",
     {{Host::Hack, "fps", Unit::Same, 0, 1},
      {Host::XScreenSaver, "showfps", Unit::Same, 0, 1}}},
};

inline constexpr int count = int(std::size(settings));

constexpr bool rowsFollowTheirKeys()
{
    for (int i = 0; i < count; ++i) {
        if (settings[i].key != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowTheirKeys(), "each setting's row is at its key's place");

constexpr const Setting &setting(SettingKey key)
{
    return settings[int(key)];
}

} // namespace SettingsTable
