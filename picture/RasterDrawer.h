#pragma once

#include "picture/PictureChoices.h"
#include "picture/PicturePart.h"

#include <QImage>

// The processor renderer: draws the frame for an animation time and the
// viewer's choices, of a part of the picture (or all of it at a size) into
// an image, on all the processor's cores, the tiles' way (TiledFrame).
class RasterDrawer
{
public:
    static QImage draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices = {});
};
