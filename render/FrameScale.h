#pragma once

#include <QString>

// The choice of the fraction of the window's resolution the animation is
// drawn at when nobody chose one. On a GPU the picture is cheap: it is drawn
// at full resolution. A software renderer (Mesa's llvmpipe, softpipe or
// swrast, or the processor renderer, "cpu …") pays for every pixel on the processor, so the scale is chosen
// such that a frame takes about the frame interval.
namespace FrameScale {

bool isSoftwareRenderer(const QString &renderer);

// The scale for the next frames, after frames drawn at currentScale took
// frameMilliseconds each. A frame's cost grows with its pixels, that is with
// the square of the scale. intervalMilliseconds 0 (as fast as possible) asks
// for the smallest scale. The frames of all surfaces (1 or more) are drawn
// one after another on one thread: each gets its share of the interval.
double choose(const QString &renderer, double frameMilliseconds, double currentScale, int intervalMilliseconds,
              int surfaces);

} // namespace FrameScale
