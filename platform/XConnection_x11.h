#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

typedef struct _XDisplay Display;

// This program's own connection to the X server named by DISPLAY (the one
// Qt's xcb platform uses), for requests about windows that may be gone at
// any moment. Events selected on it come only to it, and are read through
// Xlib. Requests go through xcb, checked: the server's error comes back to
// the request that caused it, so no error handler is involved. That matters
// in another program's process, the desktop shell that loads the wallpaper,
// whose Xlib error handlers belong to it and are left alone. The loss of the
// server is left to whichever handler the process has (see
// DisplayState::endProgramWhenLost).
namespace XConnection {

// The connection, opened on first use; null when the server cannot be reached.
Display *display();

// The same connection for xcb's requests; null when there is none.
xcb_connection_t *connection();

struct FreeDeleter
{
    void operator()(void *pMemory) const { std::free(pMemory); }
};

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeDeleter>;

// Waits for the answer to a request made with a checked cookie; null if the
// server answered with an error.
template<typename Reply, typename Cookie>
ReplyPointer<Reply> reply(Reply *(*readReply)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
{
    xcb_generic_error_t *pError = nullptr;
    ReplyPointer<Reply> pReply(readReply(connection(), cookie, &pError));
    std::free(pError);
    return pReply;
}

// Waits until the server has handled a request without a reply, made with
// its _checked variant, and drops the error it may have answered with: a
// request about a window that is gone changes nothing.
void await(xcb_void_cookie_t cookie);

} // namespace XConnection
