#pragma once

#include <QtGlobal>

// The time handed to the particle shader, from the milliseconds since the
// animation started.
//
// A single-precision time resolves a millisecond only up to about an hour:
// a day after start its steps are 8 ms, and the main particle moves in
// jerks. So the time stays as it is for the first 50 minutes and then
// starts over at the same point of the main particle's path and of the
// colour wheel, where the shader still resolves a quarter of a millisecond.
namespace ShaderTime {

// Until then the shader gets the time as it is.
const qint64 exactMilliseconds = 50 * 60 * 1000;

// Seconds after which the main particle and the colour wheel, as the shader
// computes them, are where they were.
double pathPeriodSeconds();

// How far the time steps back at each wrap: a whole number of path
// periods, just under 50 minutes.
double wrapSeconds();

// The shader's time for the given milliseconds since start: the
// single-precision product with a thousandth for the first 50 minutes, then
// within the same 50 minutes again, wrapped by wrapSeconds.
float seconds(qint64 iElapsedMilliseconds);

} // namespace ShaderTime
