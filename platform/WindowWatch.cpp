/*
 * Makes the shared watch on demand, and anew once QPointer finds it deleted.
 */
#include "platform/WindowWatch.h"

#include <QPointer>

WindowWatch *WindowWatch::instance()
{
    static QPointer<WindowWatch> pWatch;
    if (!pWatch)
        pWatch = new WindowWatch;
    return pWatch;
}
