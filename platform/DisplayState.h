#pragma once

// What the display does with the program's pictures: whether there is a
// display at all.
namespace DisplayState {

// Whether the display the program would draw on can be reached.
bool isReachable();

} // namespace DisplayState
