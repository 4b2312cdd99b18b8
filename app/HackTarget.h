#pragma once

struct HackOptions;
class QtLumora;

// The kind of window the hack draws in, by its target.
namespace HackTarget {

// Not yet shown, the caller's own: inside the window given to the hack (the
// root window for --root without $XSCREENSAVER_WINDOW), else a window of
// its own.
QtLumora *makeWindow(const HackOptions &options);

} // namespace HackTarget
