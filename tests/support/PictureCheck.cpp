#include "tests/support/PictureCheck.h"

#include "picture/ParticleModel.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <algorithm>

namespace {

// In levels of 255.
const int tolerance = 4;

int level(float channel)
{
    return qRound(255.f * std::clamp(channel, 0.f, 1.f));
}

// The background's colour at height v of a picture, in units of its width.
QColor gradientAt(float v)
{
    const ParticleModel::Colour model = ParticleModel::background({0.f, v});
    return QColor(level(model.r), level(model.g), level(model.b));
}

// The height of a pixel's centre in a picture of the image's width and
// height.
float heightOf(const QImage &image, const QPoint &pixel)
{
    return (float(image.height() - pixel.y()) - 0.5f) / float(image.width());
}

bool isNear(const QColor &actual, const QColor &expected)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString text(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// Empty when the pixel is the background the model gives it, within the
// tolerance.
QString backgroundFault(const QImage &image, const QPoint &pixel, const QString &where)
{
    const QColor expected = gradientAt(heightOf(image, pixel));
    const QColor actual = image.pixelColor(pixel);
    if (isNear(actual, expected))
        return QString();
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
    const QColor model = gradientAt(heightOf(image, pixel));
    const int gradient = model.red() + model.green() + model.blue();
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

// Where two monitors side by side meet: the first column of the right one,
// and the rows both have.
struct SharedEdge
{
    int x;
    int top;
    int bottom;
};

QVector<SharedEdge> sharedEdges(const QVector<QRect> &monitors)
{
    QVector<SharedEdge> edges;
    for (const QRect &left : monitors) {
        for (const QRect &right : monitors) {
            const SharedEdge edge{right.left(), std::max(left.top(), right.top()),
                                  std::min(left.bottom(), right.bottom())};
            if (left.right() + 1 == right.left() && edge.top <= edge.bottom)
                edges << edge;
        }
    }
    return edges;
}

// The columns beside an edge whose darkest pixel stands for a row's
// background: wider than any particle but the main one.
const int bandColumns = 128;
// The rows beside an edge that must show the background: the main particle's
// glow near the edge lights the band all along a fifth of a small monitor's
// rows. Pictures of the monitors' own bear out the box's gradient in less
// than half of the rows (where both are near their bottom rows' colour).
const double leastShareOfRows = 0.75;

QColor darkestInRow(const QImage &image, int y, int fromX, int toX)
{
    QColor darkest = image.pixelColor(fromX, y);
    for (int x = fromX + 1; x <= toX; ++x) {
        const QColor colour = image.pixelColor(x, y);
        if (colour.red() + colour.green() + colour.blue() < darkest.red() + darkest.green() + darkest.blue())
            darkest = colour;
    }
    return darkest;
}

// Empty when the band of columns fromX to toX (of the desktop image, whose
// top-left corner is the box's) shows the whole desktop's gradient in most
// of the edge's rows.
QString bandFault(const QImage &desktop, const QPoint &boxTopLeft, const SharedEdge &edge, int fromX, int toX)
{
    int onGradient = 0;
    QString firstOff;
    for (int y = edge.top; y <= edge.bottom; ++y) {
        const int row = y - boxTopLeft.y();
        const QColor expected = gradientAt(heightOf(desktop, QPoint(0, row)));
        const QColor actual = darkestInRow(desktop, row, fromX - boxTopLeft.x(), toX - boxTopLeft.x());
        if (isNear(actual, expected))
            ++onGradient;
        else if (firstOff.isEmpty())
            firstOff = QStringLiteral("row %1 is %2 at the darkest, not %3").arg(y).arg(text(actual), text(expected));
    }
    const int rows = edge.bottom - edge.top + 1;
    if (onGradient >= leastShareOfRows * rows)
        return QString();
    return QStringLiteral("columns %1 to %2: %3 of %4 rows on the desktop's gradient (%5)")
        .arg(fromX).arg(toX).arg(onGradient).arg(rows).arg(firstOff);
}

} // namespace

QString PictureCheck::fault(const QImage &image, int brightestWanted)
{
    if (image.isNull())
        return QStringLiteral("no image");
    QString fault = backgroundFault(image, QPoint(3, image.height() - 2), QStringLiteral("bottom-left"));
    if (fault.isEmpty())
        fault = backgroundFault(image, QPoint(image.width() - 3, 1), QStringLiteral("top-right"));
    return fault.isEmpty() ? particleFault(image, brightestWanted) : fault;
}

QString PictureCheck::particleFault(const QImage &image, int brightestWanted)
{
    const int brightest = brightestGrey(image);
    if (brightest < brightestWanted)
        return QStringLiteral("no particle of grey %1 or brighter (brightest %2)").arg(brightestWanted).arg(brightest);
    return QString();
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

QString PictureCheck::spanFault(const QImage &desktop, const QVector<QRect> &monitors)
{
    QRect box;
    for (const QRect &monitor : monitors)
        box |= monitor;
    if (desktop.size() != box.size())
        return QStringLiteral("the image is not the monitors' bounding box");
    const QVector<SharedEdge> edges = sharedEdges(monitors);
    if (edges.isEmpty())
        return QStringLiteral("no two monitors side by side");
    QStringList faults;
    for (const SharedEdge &edge : edges) {
        const QString left = bandFault(desktop, box.topLeft(), edge, edge.x - bandColumns, edge.x - 1);
        const QString right = bandFault(desktop, box.topLeft(), edge, edge.x, edge.x + bandColumns - 1);
        for (const QString &fault : {left, right}) {
            if (!fault.isEmpty())
                faults << QStringLiteral("edge at x %1, %2").arg(edge.x).arg(fault);
        }
    }
    return faults.join(QStringLiteral("; "));
}
