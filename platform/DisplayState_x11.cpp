#include "platform/DisplayState.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// The server is gone: nothing can be shown any more. Xlib's own handler, and
// Qt's, which calls it, end the program with exit(), whose tear-down runs
// while OpenGL's threads still draw and closes the connections again, which
// calls the handler from within exit(). The program ends here instead, at
// once, whichever connection saw the loss first.
int endOnLostServer(Display *pDisplay)
{
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n", program_invocation_short_name,
                 DisplayString(pDisplay));
    ::_exit(1);
}

} // namespace

bool DisplayState::isReachable()
{
    Display *pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    XCloseDisplay(pDisplay);
    return true;
}

void DisplayState::endProgramWhenLost()
{
    XSetIOErrorHandler(endOnLostServer);
}
