/*
 * Opens one Xlib connection on first use and lends out its xcb side, so both share a socket. A
 * failed opening is remembered, not retried; the static pointer closes the display at exit.
 */
#include "platform/XConnection_x11.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

namespace {

struct DisplayCloser
{
    void operator()(Display *pDisplay) const { XCloseDisplay(pDisplay); }
};

} // namespace

Display *XConnection::display()
{
    static const std::unique_ptr<Display, DisplayCloser> pDisplay(XOpenDisplay(nullptr));
    return pDisplay.get();
}

xcb_connection_t *XConnection::connection()
{
    Display *pDisplay = display();
    return pDisplay ? XGetXCBConnection(pDisplay) : nullptr;
}

void XConnection::await(xcb_void_cookie_t cookie)
{
    std::free(xcb_request_check(connection(), cookie));
}
