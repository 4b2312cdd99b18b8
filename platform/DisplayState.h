#pragma once

// Whether there is a display for the program's pictures at all.
namespace DisplayState {

// Whether the display the program would draw on can be reached.
bool isReachable();

} // namespace DisplayState
