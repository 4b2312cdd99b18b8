#pragma once

#include <QImage>
#include <QPointF>

// Measurements on rendered frames.
namespace FrameAnalysis {

// The centre of the main particle: the middle of the largest connected patch
// of very bright pixels. The main particle's clamped core is a few times
// wider than any other particle's. In image coordinates (x to the right, y
// down, pixel centres at half-integers); null if there is none.
QPointF mainParticleCentre(const QImage &frame);

// Where a point in the shader's coordinates (units of the width, origin at
// the bottom-left corner) lies in an image of the given size.
QPointF imagePoint(qreal u, qreal v, const QSize &size);

// The largest difference of a colour channel between two pixels.
int channelDistance(QRgb a, QRgb b);

// The sum over all pixels and colour channels of the differences between two
// pictures of the same size, in levels; and its mean per channel.
qint64 totalDifference(const QImage &a, const QImage &b);
double meanDifference(const QImage &a, const QImage &b);

} // namespace FrameAnalysis
