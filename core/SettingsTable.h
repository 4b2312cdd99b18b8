/*
 * Defines the settings as a compile-time array with one row per key, in the order of the
 * enumerators. A key's integer value is both its row's index here and its slot in SettingValues,
 * so a lookup is plain indexing without a search. A static_assert stops the build when a row is
 * out of place. Loops over the array, such as loading and saving in QtApplication, take in a new
 * row without being changed.
 */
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
enum class SettingKey {
    // QtApplication::setSetting() does not pass this key on to its SettingValues, so reading it
    // from settings() gives the default, false; ask setting() or isManualClose() instead.
    ManualClose,
    // In microseconds, but Plasma's view counts frames a second: the default 25000 is 40 there,
    // and its upper end of 240 is 4167 once rounded.
    Delay,
    // A fraction here, a percentage in Plasma's view, where 0.1 to 1 becomes 10 to 100.
    Scale,
    // Offered to Plasma alone. The hack makes this choice from whether Scale was set.
    AutomaticScale,
    // True means saving, while the hack's option is the negative, so its help text describes what
    // false does.
    BatterySaver,
    // Has no Dialog view, so QtApplication neither loads nor saves it.
    ShowFrameRate,
    Speed,
    Stars,
    // Clamped, not wrapped around: 360 becomes 359 and -10 becomes 0.
    Hue,
    Drift,
    Trail,
    // Checked against the row's names, not its minimum and maximum, so a further choice needs its
    // name added at the end of that list to keep the present indexes.
    Monitors,
};

namespace SettingsTable {

using Host = Setting::Host;
using Type = Setting::Type;
using Unit = Setting::Unit;

// The columns follow the order of Setting's members. Views a row leaves out are zero-initialised,
// which makes their host None, so a lookup for a real host passes over them. The second column is
// the name a value is saved under: changing it for a setting with a Dialog view leaves users'
// saved values unread.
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
    {int(SettingKey::Speed), "speed", Type::Real, 1, 0.25, 4,
     "Speed", "FACTOR",
     "how fast the animation runs, 0.25 to 4 (default 1)",
     {{Host::Dialog, "speed", Unit::Same, 0.25, 4},
      {Host::Hack, "speed", Unit::Same, 0.25, 4},
      {Host::XScreenSaver, "speed", Unit::Same, 0.25, 4},
      {Host::Plasma, "Speed", Unit::Same, 0.25, 4}}},
    {int(SettingKey::Stars), "stars", Type::Int, 89, 20, 300,
     "Stars", "COUNT",
     "how many stars the main particle sheds, 20 to 300 (default 89)",
     {{Host::Dialog, "stars", Unit::Same, 20, 300},
      {Host::Hack, "stars", Unit::Same, 20, 300},
      {Host::XScreenSaver, "stars", Unit::Same, 20, 300},
      {Host::Plasma, "Stars", Unit::Same, 20, 300}}},
    {int(SettingKey::Hue), "hue", Type::Int, 0, 0, 359,
     "Hue", "DEGREES",
     "turns every colour around the colour wheel, 0 to 359 degrees (default 0)",
     {{Host::Dialog, "hue", Unit::Same, 0, 359},
      {Host::Hack, "hue", Unit::Same, 0, 359},
      {Host::XScreenSaver, "hue", Unit::Same, 0, 359},
      {Host::Plasma, "Hue", Unit::Same, 0, 359}}},
    {int(SettingKey::Drift), "drift", Type::Real, 1, 0, 4,
     "Colour drift", "FACTOR",
     "how fast the colours drift around the colour wheel, 0 to 4 (default 1; 0 holds them still)",
     {{Host::Dialog, "drift", Unit::Same, 0, 4},
      {Host::Hack, "drift", Unit::Same, 0, 4},
      {Host::XScreenSaver, "drift", Unit::Same, 0, 4},
      {Host::Plasma, "Drift", Unit::Same, 0, 4}}},
    {int(SettingKey::Trail), "trail", Type::Real, 1, 0.5, 3,
     "Trail", "FACTOR",
     "how long the stars live, and so how long their trail is, 0.5 to 3 (default 1)",
     {{Host::Dialog, "trail", Unit::Same, 0.5, 3},
      {Host::Hack, "trail", Unit::Same, 0.5, 3},
      {Host::XScreenSaver, "trail", Unit::Same, 0.5, 3},
      {Host::Plasma, "Trail", Unit::Same, 0.5, 3}}},
    {int(SettingKey::Monitors), "monitors", Type::Choice, 0, 0, 1,
     "Monitors", "each|span",
     "with --layer-shell: a picture on each output, or one picture spanning them all (default each)",
     {{Host::Dialog, "monitors", Unit::Same, 0, 1},
      {Host::Hack, "monitors", Unit::Same, 0, 1},
      {Host::Plasma, "Monitors", Unit::Same, 0, 1}},
     "each span"},
};

// Also sizes the array in SettingValues, which therefore grows with the table.
inline constexpr int count = int(std::size(settings));

// Compares each row's key with its index at compile time. With the rows of Speed and Stars
// swapped, index 6 would hold key 7 and the build would stop. It walks rows, not keys, so a new
// key must be given its row by hand.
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
    // The index is not checked: the key must be an enumerator that has a row.
    return settings[int(key)];
}

} // namespace SettingsTable
