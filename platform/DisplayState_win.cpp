#include "platform/DisplayState.h"

// A Windows program always has its desktop to draw on.

bool DisplayState::isReachable()
{
    return true;
}

bool DisplayState::isWaylandReachable()
{
    return false;
}

QString DisplayState::missing()
{
    return QString();
}
