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
#include <X11/extensions/dpms.h>

// The events come to the program's own connection: Qt's selects no
// visibility changes, and knows nothing of the ancestors of a window it
// was given a place in. They are read when the connection's socket has data
// and, since any request that waits for its answer moves the events that
// came meanwhile into Xlib's queue, whenever the event loop is about to
// sleep.

namespace {

const int monitorQuestionIntervalMs = 1000;

struct WindowState
{
    bool viewable = true;
    bool covered = false;
    QVector<Window> ancestors; // parent first, up to the root (left out)
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool isViewable(Window window)
{
    XWindowAttributes attributes = {};
    const bool read = XConnection::runChecked(
        [&](Display *pDisplay) { return XGetWindowAttributes(pDisplay, window, &attributes) != 0; });
    // A window that cannot be read is about to go; drawing it does no harm.
    return !read || attributes.map_state == IsViewable;
}

// The window's ancestors below the root, each asked to report its mapping.
QVector<Window> watchedAncestors(Window window)
{
    QVector<Window> ancestors;
    XConnection::runChecked([&](Display *pDisplay) {
        Window current = window;
        for (;;) {
            Window root = 0, parent = 0, *pChildren = nullptr;
            unsigned int childCount = 0;
            if (!XQueryTree(pDisplay, current, &root, &parent, &pChildren, &childCount))
                return false;
            if (pChildren)
                XFree(pChildren);
            if (parent == 0 || parent == root)
                return true;
            XSelectInput(pDisplay, parent, StructureNotifyMask);
            ancestors.append(parent);
            current = parent;
        }
    });
    return ancestors;
}

MonitorPower monitorPower(Display *pDisplay)
{
    int eventBase = 0, errorBase = 0;
    CARD16 level = DPMSModeOn;
    BOOL enabled = False;
    if (!DPMSQueryExtension(pDisplay, &eventBase, &errorBase) || !DPMSInfo(pDisplay, &level, &enabled))
        return MonitorPower();
    static_assert(DPMSModeOn == 0 && DPMSModeStandby == 1 && DPMSModeSuspend == 2 && DPMSModeOff == 3,
                  "MonitorPower::Level follows the extension's numbers");
    return MonitorPower::reported(enabled, MonitorPower::Level(level));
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
    bool monitorOn = true;

    explicit Private(WindowWatch *pWatch)
        : q(pWatch)
    {
    }

    void readEvents(int mode)
    {
        bool changed = false;
        while (XEventsQueued(pDisplay, mode) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            changed = handle(event) || changed;
            mode = QueuedAlready;
        }
        if (changed)
            settle();
    }

    bool handle(const XEvent &event)
    {
        switch (event.type) {
        case VisibilityNotify:
            return setState(event.xvisibility.window, true, event.xvisibility.state == VisibilityFullyObscured);
        case UnmapNotify:
            return forWindowsUnder(event.xunmap.window, [](Window, WindowState &state) { state.viewable = false; });
        case MapNotify:
            return forWindowsUnder(event.xmap.window,
                                   [](Window window, WindowState &state) { state.viewable = isViewable(window); });
        case ReparentNotify:
            return forWindowsUnder(event.xreparent.window, [](Window window, WindowState &state) {
                state.ancestors = watchedAncestors(window);
                state.viewable = isViewable(window);
            });
        case DestroyNotify:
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
            if (!monitorTimer.isActive()) {
                monitorTimer.start();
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
        const bool on = monitorPower(pDisplay).isOn();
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
    if (!d->pDisplay)
        return;
    d->pNotifier.reset(new QSocketNotifier(ConnectionNumber(d->pDisplay), QSocketNotifier::Read));
    connect(d->pNotifier.data(), &QSocketNotifier::activated, this, [this] { d->readEvents(QueuedAfterReading); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { d->readEvents(QueuedAlready); });
}

WindowWatch::~WindowWatch() = default;

void WindowWatch::watch(WId window)
{
    const Window xWindow = Window(window);
    if (!d->pDisplay || d->windows.contains(xWindow))
        return;
    WindowState state;
    XConnection::runChecked([&](Display *pDisplay) {
        return XSelectInput(pDisplay, xWindow, VisibilityChangeMask | StructureNotifyMask);
    });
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
