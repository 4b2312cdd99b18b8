#include "picture/ShaderTime.h"

#include <cmath>

namespace {

// Every frequency of the main particle's path, and the hue's turns per
// second, is a whole multiple of 0.005 Hz: with an exact 2 pi all their
// phases repeat every 200 s. The shader's 2 pi is 6.28319 in single
// precision, a little more than 2 pi, which shortens that period to
// 200 * 2 pi / 6.28319 s (about 150 microseconds less).
const double shaderTwoPi = double(6.28319f);
const double exactTwoPi = 6.283185307179586;
const double harmonicStepHertz = 0.005;

// 15 periods take the time back to its first milliseconds.
const int periodsPerWrap = 15;

} // namespace

double ShaderTime::pathPeriodSeconds()
{
    return exactTwoPi / shaderTwoPi / harmonicStepHertz;
}

double ShaderTime::wrapSeconds()
{
    return periodsPerWrap * pathPeriodSeconds();
}

float ShaderTime::seconds(qint64 iElapsedMilliseconds)
{
    if (iElapsedMilliseconds < exactMilliseconds)
        return float(iElapsedMilliseconds) * 0.001f;
    const double exactSeconds = double(exactMilliseconds) * 0.001;
    const double sinceFirstWrap = double(iElapsedMilliseconds - exactMilliseconds) * 0.001;
    return float(exactSeconds - wrapSeconds() + std::fmod(sinceFirstWrap, wrapSeconds()));
}
