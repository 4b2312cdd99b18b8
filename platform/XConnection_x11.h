#pragma once

#include <functional>

typedef struct _XDisplay Display;

// This program's own Xlib connection to the server named by DISPLAY (the
// one Qt's xcb platform uses), for requests about windows that may be gone
// at any moment: their errors are caught and dropped here, while on Qt's
// connection they would be printed, and Xlib's default handler would end the
// process. Events selected on this connection come only to it. Once it is
// open, the loss of the server on any connection ends the program at once,
// with status 1 and a line on standard error.
namespace XConnection {

// The connection, opened on first use; null when the server cannot be reached.
Display *display();

// Runs request on the connection and waits until the server has handled it.
// Returns false without a connection or if the server answered with an error.
bool runChecked(const std::function<bool(Display *)> &request);

} // namespace XConnection
