#include "platform/MonitorWatch.h"

#include <QGuiApplication>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWindow>

#include <windows.h>

namespace {

// Reading the monitors costs a few system calls; a monitor plugged in is
// covered within this time.
const int readIntervalMs = 1000;

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    const RECT &area = info.rcMonitor;
    const QRect rect(area.left, area.top, area.right - area.left, area.bottom - area.top);
    auto *pMonitors = reinterpret_cast<QVector<QRect> *>(monitors);
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        pMonitors->prepend(rect);
    else
        pMonitors->append(rect);
    return TRUE;
}

// The monitors' rectangles on the virtual screen, the primary one first.
QVector<QRect> readMonitors()
{
    QVector<QRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

HWND anyWindowOfOurs()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *pWindow : windows) {
        if (pWindow->handle())
            return reinterpret_cast<HWND>(pWindow->winId());
    }
    return nullptr;
}

int colourDepth()
{
    const HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return depth;
}

// The message Windows sends on a change of the displays, as Qt wants it: the
// first one, with a depth no display has, differs from whatever Qt saw last,
// so Qt reads the monitors anew; the second one, with the display's own
// values, leaves Qt comparing the system's next message with what the system
// sent. Posted, Qt takes both in from its event loop as it would the
// system's. False when there is no window of ours to take them.
bool haveQtReadTheMonitors()
{
    const HWND window = anyWindowOfOurs();
    if (!window)
        return false;
    const LPARAM primarySize = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return PostMessageW(window, WM_DISPLAYCHANGE, 0, primarySize)
        && PostMessageW(window, WM_DISPLAYCHANGE, WPARAM(colourDepth()), primarySize);
}

} // namespace

struct MonitorWatch::Private
{
    QTimer timer;
    QVector<QRect> monitors;
};

MonitorWatch::MonitorWatch(QObject *pParent)
    : QObject(pParent)
    , d(new Private)
{
    setObjectName(QStringLiteral("MonitorWatch"));
    d->monitors = readMonitors();
    connect(&d->timer, &QTimer::timeout, this, [this] {
        const QVector<QRect> monitors = readMonitors();
        if (monitors != d->monitors && haveQtReadTheMonitors())
            d->monitors = monitors;
    });
    d->timer.start(readIntervalMs);
}

MonitorWatch::~MonitorWatch() = default;
