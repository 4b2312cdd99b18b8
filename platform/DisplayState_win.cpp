#include "platform/DisplayState.h"

// A Windows program always has its desktop to draw on.

bool DisplayState::isReachable()
{
    return true;
}

// There is no X server to lose on Windows.
void DisplayState::endProgramWhenLost()
{
}

bool DisplayState::isWaylandReachable()
{
    return false;
}

QString DisplayState::missing()
{
    return QString();
}
