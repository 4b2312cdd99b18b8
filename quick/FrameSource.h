#pragma once

#include "picture/PictureChoices.h"
#include "picture/PicturePart.h"

#include <QSize>
#include <QtGlobal>

// What the drawing on the scene graph's thread asks of its item, while the
// item's thread waits (synchronizing), and tells it.
class FrameSource
{
public:
    virtual ~FrameSource() = default;

    virtual qint64 animationMilliseconds() const = 0;
    virtual PictureChoices pictureChoices() const = 0;
    // The part of the picture the item shows, at the frame's pixels.
    virtual PicturePart pictureAt(const QSize &pixels) const = 0;
    // The pixels the next frame has: the item's device pixels, scaled.
    virtual QSize framePixels() const = 0;
    virtual void frameSynchronized(const QSize &pixels) = 0;
    // The OpenGL renderer could not be made: the processor draws instead.
    virtual void openGLFailed() = 0;
};
