#include "tests/support/PictureCheck.h"

#include "picture/ParticleModel.h"

#include <QColor>
#include <QImage>
#include <QPoint>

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
QString backgroundFault(const QImage &image, const QPoint &pixel, const QString &where)
{
    const float width = float(image.width());
    const ParticleModel::Colour model = ParticleModel::background(
        {(float(pixel.x()) + 0.5f) / width, (float(image.height() - pixel.y()) - 0.5f) / width});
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
