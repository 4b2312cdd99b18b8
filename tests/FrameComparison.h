#pragma once

#include <QImage>

// How close a rendered frame comes to another picture of the animation.
namespace FrameComparison {

// Pixels of the rendered frame that fall outside what the model shows
// within two pixels around them, widened by two levels and a tenth of the
// value. A star moved by up to two pixels stays inside; a missing, added,
// recoloured or misplaced one does not.
int pixelsOutsideModel(const QImage &rendered, const QImage &model);

// Pixels with a channel more than 3 levels apart, and the mean difference
// of all channels in levels.
struct Difference
{
    int apart = 0;
    double mean = 0.0;
};
Difference differenceOf(const QImage &a, const QImage &b);

// At most one pixel in 2000 more than 3 levels apart; a test failure
// otherwise (QVERIFY).
void verifyClose(const QImage &frame, const QImage &reference);

} // namespace FrameComparison
