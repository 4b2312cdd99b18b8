#include "platform/HostWindow.h"

#include "core/QtCompat.h"
#include "platform/XConnection_x11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSet>

#include <X11/Xlib.h>
#include <xcb/xcb.h>


// The host's handle is an X window id from the command line, so it may name
// no window at all: the requests about it go over the program's own
// connection, which drops their errors.
//
// Only an X window can be put inside an X window: in a Wayland session the
// preview must run on XWayland (QT_QPA_PLATFORM=xcb).
namespace {

using XConnection::runChecked;

bool readAttributes(WId window, XWindowAttributes *pAttributes)
{
    return runChecked([&](Display *pDisplay) {
        return XGetWindowAttributes(pDisplay, Window(window), pAttributes) != 0;
    });
}

// Destroying the host's window destroys the windows inside it too, behind
// Qt's back: until the watch has noticed and the preview is closed, Qt's own
// requests about the vanished window fail. Those failures are expected and
// are kept off the error output.
class VanishedChildErrorFilter : public QAbstractNativeEventFilter
{
public:
    void adopt(WId child) { m_children.insert(child); }

    bool nativeEventFilter(const QByteArray &eventType, void *pMessage, QtCompat::NativeEventResult *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *pEvent = static_cast<const xcb_generic_event_t *>(pMessage);
        if (pEvent->response_type != 0)
            return false;
        const auto *pError = static_cast<const xcb_generic_error_t *>(pMessage);
        const bool windowGone = pError->error_code == BadWindow || pError->error_code == BadDrawable;
        return windowGone && m_children.contains(WId(pError->resource_id));
    }

private:
    QSet<WId> m_children;
};

void filterErrorsOnceVanished(WId child)
{
    static VanishedChildErrorFilter filter;
    static const bool installed = (QCoreApplication::instance()->installNativeEventFilter(&filter), true);
    Q_UNUSED(installed)
    filter.adopt(child);
}

} // namespace

void HostWindow::setParent(WId child, WId host)
{
    filterErrorsOnceVanished(child);
    // The child was just created over Qt's connection; let the server see
    // it before this connection names it.
    QGuiApplication::sync();
    runChecked([&](Display *pDisplay) {
        XReparentWindow(pDisplay, Window(child), Window(host), 0, 0);
        return true;
    });
}

QSize HostWindow::clientSize(WId host)
{
    XWindowAttributes attributes = {};
    if (!readAttributes(host, &attributes))
        return QSize();
    return QSize(attributes.width, attributes.height);
}

bool HostWindow::exists(WId host)
{
    XWindowAttributes attributes = {};
    return readAttributes(host, &attributes);
}

WId HostWindow::desktop()
{
    Display *pDisplay = XConnection::display();
    return pDisplay ? WId(DefaultRootWindow(pDisplay)) : 0;
}
