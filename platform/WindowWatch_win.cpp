#include "platform/WindowWatch.h"

#include <QCoreApplication>

// Windows stops presenting to a sleeping monitor by itself, and the screen
// saver's windows are never covered: every window counts as seen.

struct WindowWatch::Private
{
};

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
