/*
 * Decides from the renderer's name and the measured frame time how finely to draw; it keeps no
 * state, so callers pass the current scale in.
 */
#include "render/FrameScale.h"

#include "render/QtScaledFrame.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cmath>

namespace {

// The frame leaves a tenth of the interval to the rest of the event loop.
const double busyShareOfInterval = 0.9;

} // namespace

bool FrameScale::isSoftwareRenderer(const QString &renderer)
{
    static const QRegularExpression software(QStringLiteral("^cpu\\b|\\b(llvmpipe|softpipe|swrast)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return software.match(renderer).hasMatch();
}

double FrameScale::choose(const QString &renderer, double frameMilliseconds, double currentScale,
                          int intervalMilliseconds, int surfaces)
{
    if (!isSoftwareRenderer(renderer))
        return QtScaledFrame::maximumScale;
    // Written as a negation so that NaN, like zero or less, keeps the current scale.
    if (!(frameMilliseconds > 0.0))
        return currentScale;
    const double target = busyShareOfInterval * qMax(0, intervalMilliseconds) / qMax(1, surfaces);
    // At 25 ms and one surface the target is 22.5 ms; frames of 90 ms at scale 0.5 give 0.5 *
    // sqrt(0.25) = 0.25.
    const double scale = currentScale * std::sqrt(target / frameMilliseconds);
    return qBound(QtScaledFrame::minimumScale, scale, QtScaledFrame::maximumScale);
}
