/*
 * Judges a screenshot by two pixels near opposite corners and then by its brightest pixel, and
 * returns the first fault it meets.
 */
#include "tests/support/AnimationPicture.h"

#include <QColor>

#include <algorithm>

QString AnimationPicture::fault(const QImage &image, int brightest)
{
    if (image.isNull())
        return QStringLiteral("no image");
    // The gradient's bottom colour, (0, 0.1, 0.2), is about (0, 26, 51) in levels of 255, so each
    // range leaves a few levels either way.
    const QColor bottom = image.pixelColor(3, image.height() - 2);
    if (bottom.red() > 3 || bottom.green() < 22 || bottom.green() > 29 || bottom.blue() < 47 || bottom.blue() > 55)
        return QStringLiteral("bottom-left pixel is %1, not the gradient's bottom").arg(bottom.name());
    const QColor top = image.pixelColor(image.width() - 3, 1);
    if (top.red() > 3 || top.green() > 3 || top.blue() < 8 || top.blue() > 20)
        return QStringLiteral("top-right pixel is %1, not the gradient's top").arg(top.name());
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found = std::max(found, qGray(image.pixel(x, y)));
    }
    if (found < brightest)
        return QStringLiteral("no particle of grey %1 or brighter (brightest %2)").arg(brightest).arg(found);
    return QString();
}
