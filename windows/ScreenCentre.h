#pragma once

#include <QPoint>
#include <QRect>

// Where a full-screen window is put before it is shown: a point of the
// screen it is meant for.
namespace ScreenCentre {

// The centre as QRect::center() finds it, (left + right) / 2 and
// (top + bottom) / 2 with the inclusive right and bottom edges, the sums in
// 64 bits and the halves truncated toward zero.
QPoint of(const QRect &geometry);

} // namespace ScreenCentre
