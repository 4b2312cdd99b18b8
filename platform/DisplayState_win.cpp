#include "platform/DisplayState.h"

// Windows stops presenting to a sleeping monitor by itself, and the screen
// saver's windows are never covered: the animation always draws.

bool DisplayState::isReachable()
{
    return true;
}

bool DisplayState::isMonitorOn()
{
    return true;
}

bool DisplayState::isWindowSeen(WId)
{
    return true;
}
