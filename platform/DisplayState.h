#pragma once

#include <QString>

// Whether there is a display for the program's pictures at all.
namespace DisplayState {

// Whether the X display the program would draw on can be reached.
bool isReachable();

// Whether a Wayland compositor can be reached through WAYLAND_SOCKET or
// WAYLAND_DISPLAY (never on Windows).
bool isWaylandReachable();

// Before the application object exists: why Qt would find no display to
// open (neither the X display nor a Wayland compositor, of those its
// platform would try), in one line that says how to run the program; empty
// when there is one, or Qt's platform needs none (always on Windows).
QString missing();

} // namespace DisplayState
