#include "platform/HostWindow.h"

#include <windows.h>

namespace {

HWND handle(WId window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

void HostWindow::setParent(WId child, WId host)
{
    ::SetParent(handle(child), handle(host));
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
