#pragma once

#include <QRect>
#include <QSize>

// The part of the picture a surface shows, in the pixels it is drawn at: the
// surface's size, the width of the whole picture, in which the picture's
// formulas measure, and where the surface's bottom-left corner lies from the
// picture's. A surface shows all of it (its own width, from 0, 0), or, where
// one picture spans every screen, its screen's part of their bounding box.
struct PicturePart
{
    struct Point
    {
        float x;
        float y;
    };

    // The whole picture at a size: what a surface of its own shows.
    PicturePart(const QSize &wholePixels = QSize());
    PicturePart(const QSize &pixels, float pictureWidth, Point origin);

    // The part of a picture over the rectangle picture that a surface over
    // the rectangle surface shows, both in logical pixels from the top-left
    // (as Qt places screens), in device pixels at the given ratio.
    static PicturePart within(const QRect &surface, const QRect &picture, qreal devicePixelRatio);
    // All of the picture (or nothing known of it).
    bool isWhole() const;
    // The same part drawn at other pixels (a scaled frame): in proportion.
    PicturePart scaledTo(const QSize &otherPixels) const;

    // A pixel's place in the picture, in units of its width, from the
    // pixel's window coordinates (gl_FragCoord).
    Point coordinates(float x, float y) const { return {(x + origin.x) / pictureWidth, (y + origin.y) / pictureWidth}; }

    QSize pixels;
    float pictureWidth;
    Point origin;
};
