/*
 * Finds a screen's centre by halving the sum of its opposite edges.
 */
#include "windows/ScreenCentre.h"

namespace {

int midpoint(int first, int last)
{
    // Edges 0 and 1919 give 959; edges -1920 and -1 give -1921 / 2 = -960.
    return int((qint64(first) + qint64(last)) / 2);
}

} // namespace

QPoint ScreenCentre::of(const QRect &geometry)
{
    return QPoint(midpoint(geometry.left(), geometry.right()), midpoint(geometry.top(), geometry.bottom()));
}
