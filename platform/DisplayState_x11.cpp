#include "platform/DisplayState.h"

#include "platform/XConnection_x11.h"

#include <QGuiApplication>
#include <QHash>

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

namespace {

// Whether the server last reported window as fully covered. The covering is
// only told by events: the first question about a window asks the server to
// send them to this program's own connection, and later ones read them.
class CoverWatch
{
public:
    bool isCovered(Display *pDisplay, Window window)
    {
        auto found = m_covered.find(window);
        if (found == m_covered.end()) {
            XConnection::runChecked([&](Display *) { return XSelectInput(pDisplay, window, VisibilityChangeMask); });
            found = m_covered.insert(window, false);
        }
        XEvent event;
        while (XCheckTypedWindowEvent(pDisplay, window, VisibilityNotify, &event))
            *found = event.xvisibility.state == VisibilityFullyObscured;
        return *found;
    }

private:
    QHash<Window, bool> m_covered;
};

// Only windows of Qt's xcb platform are X windows; elsewhere (Wayland) the
// questions below have no X answer, and the animation draws.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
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

bool DisplayState::isMonitorOn()
{
    Display *pDisplay = onX11() ? XConnection::display() : nullptr;
    int eventBase = 0, errorBase = 0;
    if (!pDisplay || !DPMSQueryExtension(pDisplay, &eventBase, &errorBase))
        return true;
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    return !DPMSInfo(pDisplay, &level, &enabled) || !enabled || level == DPMSModeOn;
}

bool DisplayState::isWindowSeen(WId window)
{
    if (!onX11())
        return true;
    XWindowAttributes attributes = {};
    const bool read = XConnection::runChecked([&](Display *pDisplay) {
        return XGetWindowAttributes(pDisplay, Window(window), &attributes) != 0;
    });
    // A window that cannot be read is about to go; drawing it does no harm.
    if (!read)
        return true;
    if (attributes.map_state != IsViewable)
        return false;
    static CoverWatch coverWatch;
    return !coverWatch.isCovered(XConnection::display(), Window(window));
}
