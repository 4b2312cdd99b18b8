#include "platform/HostWindow.h"

#include <windows.h>

namespace {

HWND handle(WId window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

// A window made a child of another must carry the child style: a pop-up
// window given a parent stays a top-level window, placed in screen
// coordinates and drawn over the host rather than inside it.
void HostWindow::setParent(WId child, WId host)
{
    const HWND childHandle = handle(child);
    const LONG_PTR style = ::GetWindowLongPtrW(childHandle, GWL_STYLE);
    ::SetWindowLongPtrW(childHandle, GWL_STYLE, (style & ~LONG_PTR(WS_POPUP)) | WS_CHILD);
    ::SetParent(childHandle, handle(host));
}

QSize HostWindow::clientSize(WId host)
{
    RECT clientRect = {};
    if (!::GetClientRect(handle(host), &clientRect))
        return QSize();
    return QSize(clientRect.right, clientRect.bottom);
}

bool HostWindow::exists(WId host)
{
    return ::IsWindow(handle(host)) != FALSE;
}

WId HostWindow::desktop()
{
    return reinterpret_cast<WId>(::GetDesktopWindow());
}
