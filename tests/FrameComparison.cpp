/*
 * Judges a rendered frame against another picture in two ways. pixelsOutsideModel forgives small
 * shifts by holding each pixel against the range of values around it in the model, while
 * differenceOf compares pixel with pixel and verifyClose turns its count into a test result. Both
 * pictures must have the same size, which verifyClose checks and the other two take for granted.
 */
#include "FrameComparison.h"

#include "FrameAnalysis.h"

#include <QtTest>

#include <cstdlib>

namespace FrameComparison {

namespace {

using Channel = int (*)(QRgb);

} // namespace

int pixelsOutsideModel(const QImage &rendered, const QImage &model)
{
    const int radius = 2;
    int outside = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const QRgb pixel = rendered.pixel(x, y);
            for (Channel channel : {Channel(qRed), Channel(qGreen), Channel(qBlue)}) {
                int low = 255;
                int high = 0;
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        // At the edges the nearest pixel inside is read again, which leaves the
                        // range unchanged.
                        const int mx = qBound(0, x + dx, rendered.width() - 1);
                        const int my = qBound(0, y + dy, rendered.height() - 1);
                        const int value = channel(model.pixel(mx, my));
                        low = qMin(low, value);
                        high = qMax(high, value);
                    }
                }
                const int value = channel(pixel);
                // With a low of 100 and a high of 200, values from 88 to 222 pass. The tenth is a
                // whole-number division, so below 10 only the two levels count.
                if (value < low - 2 - low / 10 || value > high + 2 + high / 10) {
                    ++outside;
                    // One channel outside is enough; leaving the loop here counts the pixel once,
                    // not once per channel.
                    break;
                }
            }
        }
    }
    return outside;
}

Difference differenceOf(const QImage &a, const QImage &b)
{
    Difference difference;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference.apart += FrameAnalysis::channelDistance(p, q) > 3 ? 1 : 0;
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    difference.mean = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

void verifyClose(const QImage &frame, const QImage &reference)
{
    // On a mismatch QCOMPARE records the failure and returns from this function, so the pictures
    // are not read beyond their edges.
    QCOMPARE(frame.size(), reference.size());
    const Difference difference = differenceOf(frame, reference);
    // Rounded down: 640 by 480 pixels allow 153, and a picture of fewer than 2000 pixels allows
    // none.
    const int allowed = reference.width() * reference.height() / 2000;
    qInfo("%d pixels more than 3 levels apart (%d allowed), mean difference %.4f levels", difference.apart, allowed,
          difference.mean);
    QVERIFY2(difference.apart <= allowed, qPrintable(QStringLiteral("%1 pixels apart").arg(difference.apart)));
}

} // namespace FrameComparison
