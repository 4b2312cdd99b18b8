#include "platform/XConnection_x11.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

struct DisplayCloser
{
    void operator()(Display *pDisplay) const { XCloseDisplay(pDisplay); }
};

bool errorSeen = false;

int recordError(Display *, XErrorEvent *)
{
    errorSeen = true;
    return 0;
}

// The server is gone: nothing can be shown any more. Xlib's own handler, and
// Qt's, which calls it, end the program with exit(), whose tear-down runs
// while OpenGL's threads still draw and closes this connection again, which
// calls the handler from within exit(). The program ends here instead, at
// once, whichever connection saw the loss first.
int endOnLostServer(Display *pDisplay)
{
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n", program_invocation_short_name,
                 DisplayString(pDisplay));
    ::_exit(1);
}

Display *open()
{
    Display *pDisplay = XOpenDisplay(nullptr);
    if (pDisplay)
        XSetIOErrorHandler(endOnLostServer);
    return pDisplay;
}

} // namespace

Display *XConnection::display()
{
    static const std::unique_ptr<Display, DisplayCloser> pDisplay(open());
    return pDisplay.get();
}

bool XConnection::runChecked(const std::function<bool(Display *)> &request)
{
    Display *pDisplay = display();
    if (!pDisplay)
        return false;
    XSync(pDisplay, False);
    errorSeen = false;
    const auto previousHandler = XSetErrorHandler(recordError);
    const bool succeeded = request(pDisplay);
    XSync(pDisplay, False);
    XSetErrorHandler(previousHandler);
    return succeeded && !errorSeen;
}
