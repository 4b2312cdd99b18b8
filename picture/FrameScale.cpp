#include "picture/FrameScale.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The frame leaves a tenth of the interval to the rest of the event loop.
const double busyShareOfInterval = 0.9;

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
    const double target = busyShareOfInterval * qMax(0, intervalMilliseconds) / qMax(1, surfaces);
    return clamped(currentScale * std::sqrt(target / frameMilliseconds));
}
