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
// connection, where their errors come back to them.
//
// Only an X window can be put inside an X window: in a Wayland session the
// preview must run on XWayland (QT_QPA_PLATFORM=xcb).
namespace {

using XConnection::connection;

XConnection::ReplyPointer<xcb_get_geometry_reply_t> geometry(WId window)
{
    if (!connection())
        return nullptr;
    return XConnection::reply(xcb_get_geometry_reply, xcb_get_geometry(connection(), xcb_drawable_t(window)));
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
    if (connection())
        XConnection::await(xcb_reparent_window_checked(connection(), xcb_window_t(child), xcb_window_t(host), 0, 0));
}

QSize HostWindow::clientSize(WId host)
{
    const auto pGeometry = geometry(host);
    return pGeometry ? QSize(pGeometry->width, pGeometry->height) : QSize();
}

bool HostWindow::exists(WId host)
{
    return connection()
           && XConnection::reply(xcb_get_window_attributes_reply,
                                 xcb_get_window_attributes(connection(), xcb_window_t(host)));
}

WId HostWindow::desktop()
{
    Display *pDisplay = XConnection::display();
    return pDisplay ? WId(DefaultRootWindow(pDisplay)) : 0;
}
