#include "platform/DisplayState.h"

#include <X11/Xlib.h>

bool DisplayState::isReachable()
{
    Display *pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    XCloseDisplay(pDisplay);
    return true;
}
