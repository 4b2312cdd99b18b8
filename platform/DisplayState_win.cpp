#include "platform/DisplayState.h"

// A Windows program always has its desktop.

bool DisplayState::isReachable()
{
    return true;
}
