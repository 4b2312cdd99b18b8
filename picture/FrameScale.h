#pragma once

#include <QSize>

// The fraction of a surface's device pixels the picture is drawn at, and its
// choice when nobody chose one. On a GPU the picture is cheap: it is drawn at
// full resolution. A software renderer (an OpenGL driver that runs on the
// processor, or the processor renderer) pays for every pixel, so the scale is
// chosen such that a frame takes about the frame interval.
namespace FrameScale {

const double minimum = 0.1;
const double maximum = 1.0;

// The scale within the range above.
double clamped(double scale);

// The pixels drawn for a surface of fullPixels at the given scale: at least
// one in each direction.
QSize pixels(const QSize &fullPixels, double scale);

// The scale for the next frames, after frames drawn at currentScale took
// frameMilliseconds each. A frame's cost grows with its pixels, that is with
// the square of the scale. intervalMilliseconds 0 (as fast as possible) asks
// for the smallest scale. The frames of all surfaces (1 or more) are drawn
// one after another on one thread: each gets its share of the interval.
double choose(bool bSoftware, double frameMilliseconds, double currentScale, int intervalMilliseconds, int surfaces);

} // namespace FrameScale
