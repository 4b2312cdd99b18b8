#include "tests/support/PictureCheck.h"

#include "picture/ParticleModel.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>

namespace {

// In levels of 255.
const int tolerance = 4;

int level(float channel)
{
    return qRound(255.f * std::clamp(channel, 0.f, 1.f));
}

// Empty when the pixel is the background the model gives it, within the
// tolerance.
ParticleModel::Colour modelBackground(const QImage &image, const QPoint &pixel)
{
    const float width = float(image.width());
    return ParticleModel::background(
        {(float(pixel.x()) + 0.5f) / width, (float(image.height() - pixel.y()) - 0.5f) / width});
}

QString backgroundFault(const QImage &image, const QPoint &pixel, const QString &where)
{
    const ParticleModel::Colour model = modelBackground(image, pixel);
    const QColor expected(level(model.r), level(model.g), level(model.b));
    const QColor actual = image.pixelColor(pixel);
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return QString();
    const auto text = [](const QColor &colour) {
        return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    };
    return QStringLiteral("%1 pixel is %2, not the gradient's %3").arg(where, text(actual), text(expected));
}

int brightestGrey(const QImage &image)
{
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            brightest = std::max(brightest, qGray(image.pixel(x, y)));
    }
    return brightest;
}

// The box's background is black at 160/255 over the picture: it leaves
// about 37 % of the gradient's light, far below anything the animation draws,
// which only adds light to the gradient.
bool isUnderBox(const QImage &image, const QPoint &pixel)
{
    const ParticleModel::Colour model = modelBackground(image, pixel);
    const int gradient = level(model.r) + level(model.g) + level(model.b);
    const QColor actual = image.pixelColor(pixel);
    return actual.red() + actual.green() + actual.blue() < gradient / 2;
}

// The box's text is #f0f0f0, smoothed at its edges.
bool isLightGrey(const QColor &colour)
{
    const int least = std::min({colour.red(), colour.green(), colour.blue()});
    const int most = std::max({colour.red(), colour.green(), colour.blue()});
    return least >= 180 && most - least <= 24;
}

} // namespace

QString PictureCheck::fault(const QImage &image, int brightestWanted)
{
    if (image.isNull())
        return QStringLiteral("no image");
    QString fault = backgroundFault(image, QPoint(3, image.height() - 2), QStringLiteral("bottom-left"));
    if (fault.isEmpty())
        fault = backgroundFault(image, QPoint(image.width() - 3, 1), QStringLiteral("top-right"));
    const int brightest = brightestGrey(image);
    if (fault.isEmpty() && brightest < brightestWanted)
        fault = QStringLiteral("no particle of grey %1 or brighter (brightest %2)").arg(brightestWanted).arg(brightest);
    return fault;
}

QString PictureCheck::frameRateFault(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("no image");
    // A box of three lines of text, even in a small font.
    const int leastBoxPixels = 1000;
    const int leastTextPixels = 30;
    QRect box;
    int boxPixels = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 2; ++x) {
            if (isUnderBox(image, QPoint(x, y))) {
                box |= QRect(x, y, 1, 1);
                ++boxPixels;
            }
        }
    }
    if (boxPixels < leastBoxPixels)
        return QStringLiteral("no dark box in the lower left corner (%1 pixels darker than the gradient)").arg(boxPixels);
    int textPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            textPixels += isLightGrey(image.pixelColor(x, y)) ? 1 : 0;
    }
    if (textPixels < leastTextPixels)
        return QStringLiteral("no light text in the box at (%1, %2) %3 x %4 (%5 light grey pixels)")
            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(textPixels);
    return QString();
}
