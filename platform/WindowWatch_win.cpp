#include "platform/WindowWatch.h"

#include <QCoreApplication>
#include <QPointer>

// Windows stops presenting to a sleeping monitor by itself, and the screen
// saver's windows are never covered: every window counts as seen.

struct WindowWatch::Private
{
};

WindowWatch *WindowWatch::instance()
{
    static QPointer<WindowWatch> pWatch;
    if (!pWatch)
        pWatch = new WindowWatch;
    return pWatch;
}

WindowWatch::WindowWatch()
    : QObject(QCoreApplication::instance())
{
}

WindowWatch::~WindowWatch() = default;

void WindowWatch::watch(WId)
{
}

bool WindowWatch::isSeen(WId) const
{
    return true;
}
