#include "platform/DisplayState.h"

#include <QDir>

#include <poll.h>
#include <sys/stat.h>
#include <wayland-client.h>

// WAYLAND_SOCKET is a connection handed over by the parent (a locker such as
// swaylock-plugin); it can be taken only once, by Qt, so it is checked
// without connecting. WAYLAND_DISPLAY names a socket to connect to, in
// XDG_RUNTIME_DIR unless it is a path; trying it first spares us Qt's abort
// when nobody listens there.
bool DisplayState::isWaylandReachable()
{
    bool ok = false;
    const int socket = qEnvironmentVariableIntValue("WAYLAND_SOCKET", &ok);
    if (ok) {
        struct stat status = {};
        pollfd peer = {socket, POLLIN, 0};
        return ::fstat(socket, &status) == 0 && S_ISSOCK(status.st_mode) && ::poll(&peer, 1, 0) >= 0
            && !(peer.revents & (POLLHUP | POLLERR | POLLNVAL));
    }
    // A name relative to XDG_RUNTIME_DIR leads nowhere without it (and
    // wayland-client would say so on standard error).
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty() || (!QDir::isAbsolutePath(display) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")))
        return false;
    wl_display *pDisplay = wl_display_connect(nullptr);
    if (!pDisplay)
        return false;
    wl_display_disconnect(pDisplay);
    return true;
}
