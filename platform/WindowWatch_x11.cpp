/*
 * Keeps a state for each watched window, so that isSeen answers without asking the server. The
 * watch method fills in the state; later events pass from readEvents to handle, which updates the
 * window itself or the watched windows inside it, and settle then starts or stops the monitor's
 * timer and emits changed. The monitor's last answer is shared by all windows. Without the xcb
 * platform or a connection nothing is recorded, and every window counts as seen.
 */
#include "platform/WindowWatch.h"

#include "platform/MonitorPower.h"
#include "platform/XConnection_x11.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QSocketNotifier>
#include <QTimer>
#include <QVector>

#include <X11/Xlib.h>
#include <xcb/dpms.h>

// The events come to the program's own connection: Qt's selects no
// visibility changes, and knows nothing of the ancestors of a window it
// was given a place in. They are read when the connection's socket has data
// and whenever the event loop is about to sleep, since a request that waits
// for its answer reads the events that came meanwhile off the socket.

namespace {

using XConnection::connection;
using XConnection::reply;

const int monitorQuestionIntervalMs = 1000;

struct WindowState
{
    bool viewable = true;
    // Learned only from VisibilityNotify, as the core protocol has no request for it; until one
    // comes the window counts as uncovered.
    bool covered = false;
    QVector<Window> ancestors; // parent first, up to the root (left out)
};

// A server reachable through DISPLAY is not enough: under Wayland there may be one as well, but
// Qt's window ids are not its windows.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool isViewable(Window window)
{
    const auto pAttributes =
        reply(xcb_get_window_attributes_reply, xcb_get_window_attributes(connection(), xcb_window_t(window)));
    // A window that cannot be read is about to go; drawing it does no harm.
    return !pAttributes || pAttributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void selectEvents(Window window, uint32_t mask)
{
    XConnection::await(
        xcb_change_window_attributes_checked(connection(), xcb_window_t(window), XCB_CW_EVENT_MASK, &mask));
}

// The window's ancestors below the root, each asked to report its mapping.
QVector<Window> watchedAncestors(Window window)
{
    // For a window inside a frame that lies on the root, the first query yields the frame, which
    // is appended; the second yields the root, and the list is just the frame. If a window
    // vanishes on the way, the ancestors found so far are returned.
    QVector<Window> ancestors;
    for (Window current = window;;) {
        const auto pTree = reply(xcb_query_tree_reply, xcb_query_tree(connection(), xcb_window_t(current)));
        if (!pTree || pTree->parent == XCB_WINDOW_NONE || pTree->parent == pTree->root)
            return ancestors;
        current = pTree->parent;
        // Selected before the next pass asks for this window's own parent, so a reparenting after
        // that answer is reported and not missed.
        selectEvents(current, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        ancestors.append(current);
    }
}

MonitorPower monitorPower()
{
    const xcb_query_extension_reply_t *pExtension = xcb_get_extension_data(connection(), &xcb_dpms_id);
    if (!pExtension || !pExtension->present)
        return MonitorPower();
    const auto pInfo = reply(xcb_dpms_info_reply, xcb_dpms_info(connection()));
    if (!pInfo)
        return MonitorPower();
    static_assert(XCB_DPMS_DPMS_MODE_ON == 0 && XCB_DPMS_DPMS_MODE_STANDBY == 1 && XCB_DPMS_DPMS_MODE_SUSPEND == 2
                      && XCB_DPMS_DPMS_MODE_OFF == 3,
                  "MonitorPower::Level follows the extension's numbers");
    return MonitorPower::reported(pInfo->state, MonitorPower::Level(pInfo->power_level));
}

} // namespace

struct WindowWatch::Private
{
    WindowWatch *q;
    Display *pDisplay = nullptr;
    QHash<Window, WindowState> windows;
    QScopedPointer<QSocketNotifier> pNotifier;
    QTimer monitorTimer;
    QElapsedTimer monitorAsked;
    // The last answer, kept while the timer rests; until the first one the monitor counts as on.
    bool monitorOn = true;

    explicit Private(WindowWatch *pWatch)
        : q(pWatch)
    {
    }

    void readEvents()
    {
        bool changed = false;
        // Only the first check reads the socket; the later ones take what is already queued.
        for (int mode = QueuedAfterReading; XEventsQueued(pDisplay, mode) > 0; mode = QueuedAlready) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            // handle stands first: the other way round, || would skip it once something had
            // changed, and the event would be lost.
            changed = handle(event) || changed;
        }
        if (changed)
            settle();
    }

    bool handle(const XEvent &event)
    {
        switch (event.type) {
        case VisibilityNotify:
            // The server reports visibility only for viewable windows, so the event proves that
            // too. A partly covered window still counts as uncovered.
            return setState(event.xvisibility.window, true, event.xvisibility.state == VisibilityFullyObscured);
        case UnmapNotify:
            // One unmapped ancestor is enough to hide the window, so nothing needs to be asked.
            return forWindowsUnder(event.xunmap.window, [](Window, WindowState &state) { state.viewable = false; });
        case MapNotify:
            // Mapping one window does not settle it, since another ancestor may still be unmapped;
            // the server is asked.
            return forWindowsUnder(event.xmap.window,
                                   [](Window window, WindowState &state) { state.viewable = isViewable(window); });
        case ReparentNotify:
            return forWindowsUnder(event.xreparent.window, [](Window window, WindowState &state) {
                // The path to the root may be wholly new. Former ancestors go on reporting, but
                // match no window in forWindowsUnder unless they are still in some list.
                state.ancestors = watchedAncestors(window);
                state.viewable = isViewable(window);
            });
        case DestroyNotify:
            // Ancestors are not keys unless watched themselves. Destroying one destroys the
            // windows inside it as well, and each watched one reports its own end.
            return windows.remove(event.xdestroywindow.window) > 0;
        default:
            return false;
        }
    }

    bool setState(Window window, bool viewable, bool covered)
    {
        auto found = windows.find(window);
        if (found == windows.end())
            return false;
        found->viewable = viewable;
        found->covered = covered;
        return true;
    }

    // Applies change to each watched window that is window or lies inside it.
    template<typename Change>
    bool forWindowsUnder(Window window, Change change)
    {
        bool any = false;
        for (auto it = windows.begin(); it != windows.end(); ++it) {
            if (it.key() == window || it->ancestors.contains(window)) {
                change(it.key(), *it);
                // Counts even if the state came out the same, so changed is a hint to ask isSeen
                // again.
                any = true;
            }
        }
        return any;
    }

    bool anyWindowShown() const
    {
        for (const WindowState &state : windows) {
            if (state.viewable && !state.covered)
                return true;
        }
        return false;
    }

    // The monitor is asked about while a window would be seen if it is on.
    void settle()
    {
        if (anyWindowShown()) {
            // An active timer is left alone, since restarting it at each event could put off its
            // question without end.
            if (!monitorTimer.isActive()) {
                monitorTimer.start();
                // Asks at once only if the last answer is older than the interval. A window shown
                // again 300 ms after the last question waits for the timer, which asks about 1300
                // ms after it; after 1500 ms it is asked immediately.
                if (!monitorAsked.isValid() || monitorAsked.hasExpired(monitorQuestionIntervalMs))
                    askMonitor();
            }
        } else {
            monitorTimer.stop();
        }
        emit q->changed();
    }

    void askMonitor()
    {
        monitorAsked.start();
        const bool on = monitorPower().isOn();
        if (on == monitorOn)
            return;
        monitorOn = on;
        emit q->changed();
    }
};

WindowWatch::WindowWatch()
    : QObject(QCoreApplication::instance())
    , d(new Private(this))
{
    d->monitorTimer.setInterval(monitorQuestionIntervalMs);
    connect(&d->monitorTimer, &QTimer::timeout, this, [this] { d->askMonitor(); });
    d->pDisplay = onX11() ? XConnection::display() : nullptr;
    // With no display, watch returns early and the table stays empty, so isSeen is true for any
    // window.
    if (!d->pDisplay)
        return;
    d->pNotifier.reset(new QSocketNotifier(ConnectionNumber(d->pDisplay), QSocketNotifier::Read));
    connect(d->pNotifier.data(), &QSocketNotifier::activated, this, [this] { d->readEvents(); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { d->readEvents(); });
}

WindowWatch::~WindowWatch() = default;

void WindowWatch::watch(WId window)
{
    const Window xWindow = Window(window);
    if (!d->pDisplay || d->windows.contains(xWindow))
        return;
    WindowState state;
    // Events are selected before the state is read, so a change in between still arrives as an
    // event. It stays queued until readEvents runs from the event loop, when the window is already
    // in the table.
    selectEvents(xWindow, XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    state.ancestors = watchedAncestors(xWindow);
    state.viewable = isViewable(xWindow);
    d->windows.insert(xWindow, state);
    d->settle();
}

bool WindowWatch::isSeen(WId window) const
{
    const auto found = d->windows.constFind(Window(window));
    if (found == d->windows.constEnd())
        return true;
    return found->viewable && !found->covered && d->monitorOn;
}
