#include "picture/FrameScale.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The frame leaves a tenth of the interval to the rest of the event loop.
const double busyShareOfInterval = 0.9;

// Where showing a frame alone takes longer than the interval, no scale keeps
// up, and the smallest one only blurs the picture for a few more frames a
// second. The frame may then take this many times the fixed cost: a sharp
// picture at two thirds of the highest frame rate instead of a blurred one.
const double slowdownForSharpness = 1.5;

// Two measurements tell the parts of the cost apart only if their scales
// differ by more than the noise of the measurements: a quarter.
const double distinctScales = 0.25;

// Frame times measured at one scale differ by up to this share: the noise of
// the measurements. A frame time this close to the one aimed at keeps the
// scale; otherwise the noise would move it to and fro.
const double measurementNoise = 0.1;

bool distinct(double scale, double otherScale)
{
    return std::abs(scale - otherScale) > distinctScales * qMax(scale, otherScale);
}

} // namespace

double FrameScale::clamped(double scale)
{
    return qBound(minimum, scale, maximum);
}

QSize FrameScale::pixels(const QSize &fullPixels, double scale)
{
    return QSize(qMax(1, qRound(fullPixels.width() * scale)), qMax(1, qRound(fullPixels.height() * scale)));
}

double FrameScale::choose(bool bSoftware, double frameMilliseconds, double currentScale, int intervalMilliseconds,
                          int surfaces)
{
    if (!bSoftware)
        return maximum;
    if (!(frameMilliseconds > 0.0))
        return currentScale;
    if (intervalMilliseconds <= 0)
        return minimum;
    remember(currentScale, frameMilliseconds);
    const double target = busyShareOfInterval * intervalMilliseconds / qMax(1, surfaces);
    if (!costKnown())
        return firstGuess(frameMilliseconds, currentScale, target);
    const Cost parts = cost();
    if (!(parts.perFullFrame > 0.0))
        return maximum;
    const double budget = qMax(target, slowdownForSharpness * parts.fixed);
    if (std::abs(frameMilliseconds - budget) <= measurementNoise * budget)
        return currentScale;
    return clamped(std::sqrt((budget - parts.fixed) / parts.perFullFrame));
}

void FrameScale::setSurfaceSize(const QSize &size)
{
    if (size == m_surfaceSize)
        return;
    m_surfaceSize = size;
    m_lowest = m_higher = Measurement();
}

// The point at the lowest scale measured (where the fixed part is nearly all)
// and one at a clearly higher scale give the parts of the cost. Measurements
// again at a point's scale are averaged with it, against noise.
void FrameScale::remember(double scale, double frameMilliseconds)
{
    const Measurement measured = {scale, frameMilliseconds};
    if (!(m_lowest.milliseconds > 0.0) || !distinct(scale, m_lowest.scale)) {
        m_lowest = averaged(m_lowest, measured);
    } else if (scale > m_lowest.scale) {
        m_higher = averaged(m_higher, measured);
    } else {
        m_higher = m_lowest;
        m_lowest = measured;
    }
    // Frames at the higher scale clearly faster than at the lower were
    // measured under another load (the machine busy while the program
    // started): only the latest measurement still says anything.
    if (costKnown() && m_higher.milliseconds < (1 - measurementNoise) * m_lowest.milliseconds) {
        m_lowest = measured;
        m_higher = Measurement();
    }
}

FrameScale::Measurement FrameScale::averaged(const Measurement &earlier, const Measurement &measured)
{
    if (earlier.scale != measured.scale)
        return measured;
    return {measured.scale, (earlier.milliseconds + measured.milliseconds) / 2};
}

bool FrameScale::costKnown() const
{
    return m_higher.milliseconds > 0.0;
}

FrameScale::Cost FrameScale::cost() const
{
    const double perFullFrame = (m_higher.milliseconds - m_lowest.milliseconds)
        / (m_higher.scale * m_higher.scale - m_lowest.scale * m_lowest.scale);
    const double fixed = m_lowest.milliseconds - perFullFrame * m_lowest.scale * m_lowest.scale;
    // Noise can make either part come out below zero.
    return {qMax(0.0, fixed), perFullFrame};
}

// From one scale only, the whole frame time is taken to grow with the
// pixels: a larger scale so chosen never makes the frames slower than the
// target, but every move is too small where most of the cost is fixed. A
// move too small to tell the parts apart becomes one to half the scale, or
// from the smallest to twice it.
double FrameScale::firstGuess(double frameMilliseconds, double currentScale, double target)
{
    if (frameMilliseconds <= target && currentScale >= maximum)
        return maximum;
    const double guess = clamped(currentScale * std::sqrt(target / frameMilliseconds));
    if (distinct(guess, currentScale))
        return guess;
    const double half = clamped(currentScale / 2);
    return distinct(half, currentScale) ? half : clamped(2 * currentScale);
}
