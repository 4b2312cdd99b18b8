#pragma once

#include <QSize>
#include <qwindowdefs.h>

// The window of another program that the preview lives in, named by its
// native handle. No call reports an error: a handle that names no window,
// 0 included, is simply not a window.
namespace HostWindow {

// Makes the native window child a child of host, drawn inside it.
void setParent(WId child, WId host);

// The size of host's client area, or an invalid size when it cannot be read.
QSize clientSize(WId host);

// Whether host names an existing window.
bool exists(WId host);

// The window that covers the whole desktop (X's root window).
WId desktop();

} // namespace HostWindow
