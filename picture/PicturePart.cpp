/*
 * Relates a surface's pixels to the picture it shows, either all of it or a part cut out by screen
 * rectangles, and carries that relation over to other resolutions.
 */
#include "picture/PicturePart.h"

PicturePart::PicturePart(const QSize &wholePixels)
    : PicturePart(wholePixels, float(wholePixels.width()), {0.f, 0.f})
{
}

PicturePart::PicturePart(const QSize &pixels, float pictureWidth, Point origin)
    : pixels(pixels)
    , pictureWidth(pictureWidth)
    , origin(origin)
{
}

PicturePart PicturePart::within(const QRect &surface, const QRect &picture, qreal devicePixelRatio)
{
    const auto device = [devicePixelRatio](int logical) { return float(qRound(logical * devicePixelRatio)); };
    const QSize pixels(int(device(surface.width())), int(device(surface.height())));
    // The picture's y runs upwards, from its bottom edge.
    const Point origin = {device(surface.left() - picture.left()),
                          device(picture.top() + picture.height() - surface.top() - surface.height())};
    return PicturePart(pixels, device(picture.width()), origin);
}

PicturePart PicturePart::scaledTo(const QSize &otherPixels) const
{
    // An empty size counts as whole too, so the divisions below never meet a zero width or height.
    if (isWhole())
        return PicturePart(otherPixels);
    // A part 1000 pixels wide, starting at 1000 in a picture of 2000, becomes at 500 pixels a part
    // starting at 500 in a picture of 1000.
    const float across = float(otherPixels.width()) / float(pixels.width());
    const float up = float(otherPixels.height()) / float(pixels.height());
    return PicturePart(otherPixels, pictureWidth * across, {origin.x * across, origin.y * up});
}

bool PicturePart::isWhole() const
{
    return pixels.isEmpty() || (pictureWidth == float(pixels.width()) && origin.x == 0.f && origin.y == 0.f);
}
