#pragma once

#include <QImage>
#include <QSize>

// The processor renderer: draws the frame for an animation time at a size in
// pixels into an image, on all the processor's cores, the tiles' way
// (TiledFrame).
class RasterDrawer
{
public:
    static QImage draw(qint64 iMilliseconds, const QSize &pixels);
};
