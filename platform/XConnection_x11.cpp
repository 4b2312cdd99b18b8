#include "platform/XConnection_x11.h"

#include <X11/Xlib.h>

#include <memory>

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

} // namespace

Display *XConnection::display()
{
    static const std::unique_ptr<Display, DisplayCloser> pDisplay(XOpenDisplay(nullptr));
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
