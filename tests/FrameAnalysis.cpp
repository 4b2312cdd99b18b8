/*
 * Measures rendered pictures by their pixels. mainParticleCentre flood-fills each patch of bright
 * pixels and keeps the centre of the largest, imagePoint turns shader coordinates into image ones,
 * and the difference functions compare red, green and blue but not alpha. The loops run over the
 * first picture's size, so the second must be as large.
 */
#include "FrameAnalysis.h"

#include <QVector>

#include <algorithm>
#include <cstdlib>

namespace FrameAnalysis {

QPointF mainParticleCentre(const QImage &frame)
{
    const int width = frame.width();
    const int height = frame.height();
    QVector<bool> seen(width * height, false);
    auto isBright = [&](int x, int y) {
        const QRgb pixel = frame.pixel(x, y);
        // The sum can reach 765, so 600 asks for a mean of 200 per channel.
        return qRed(pixel) + qGreen(pixel) + qBlue(pixel) >= 600;
    };

    QPointF best;
    int bestArea = 0;
    for (int start = 0; start < width * height; ++start) {
        if (seen[start] || !isBright(start % width, start / width))
            continue;
        QVector<int> stack{start};
        // Marked when pushed, not when taken off, so a pixel reached from two neighbours is
        // counted only once.
        seen[start] = true;
        int area = 0;
        qreal sumX = 0;
        qreal sumY = 0;
        while (!stack.isEmpty()) {
            const int index = stack.takeLast();
            const int x = index % width;
            const int y = index / width;
            ++area;
            sumX += x + 0.5;
            sumY += y + 0.5;
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto &n : neighbours) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= width || n[1] >= height)
                    continue;
                const int next = n[1] * width + n[0];
                if (!seen[next] && isBright(n[0], n[1])) {
                    seen[next] = true;
                    stack.append(next);
                }
            }
        }
        // Strictly larger, so of two equal patches the one met first, row by row from the top,
        // stays.
        if (area > bestArea) {
            bestArea = area;
            best = QPointF(sumX / area, sumY / area);
        }
    }
    return best;
}

QPointF imagePoint(qreal u, qreal v, const QSize &size)
{
    // Both coordinates are in widths, so v is multiplied by the width too: in an image of 200 by
    // 100, the point 0.5, 0.25 lies at x 100 and y 100 - 50 = 50.
    return QPointF(u * size.width(), size.height() - v * size.width());
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

qint64 totalDifference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

double meanDifference(const QImage &a, const QImage &b)
{
    return double(totalDifference(a, b)) / (3.0 * a.width() * a.height());
}

} // namespace FrameAnalysis
