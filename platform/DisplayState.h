#pragma once

#include <qwindowdefs.h>

// What the display does with the program's pictures: whether there is a
// display at all, whether its monitor is on, and whether a window of the
// program can be seen on it.
namespace DisplayState {

// Whether the display the program would draw on can be reached.
bool isReachable();

// False while the monitor sleeps (power saving in standby, suspend or off).
bool isMonitorOn();

// Whether the top-level window can be seen: it and all its ancestors are
// mapped, and other windows do not cover it completely.
bool isWindowSeen(WId window);

} // namespace DisplayState
