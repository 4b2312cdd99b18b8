#pragma once

#include <QString>

// Whether there is a display for the program's pictures at all.
namespace DisplayState {

// Whether the X display the program would draw on can be reached.
bool isReachable();

// For the programs, after the application object exists (Qt's X11 platform
// sets its own handler as it connects): when the X server is lost, on any
// of the process's Xlib connections, the program ends at once with status 1
// and a line on standard error. Nothing else installs this process-wide
// handler: the wallpaper's item, a guest in a desktop shell, leaves the
// shell's alone. Nothing to do on Windows.
void endProgramWhenLost();

// Whether a Wayland compositor can be reached through WAYLAND_SOCKET or
// WAYLAND_DISPLAY (never on Windows).
bool isWaylandReachable();

// Before the application object exists: why Qt would find no display to
// open (neither the X display nor a Wayland compositor, of those its
// platform would try), in one line that says how to run the program; empty
// when there is one, or Qt's platform needs none (always on Windows).
QString missing();

} // namespace DisplayState
