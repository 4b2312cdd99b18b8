#pragma once

#include <QImage>
#include <QtGlobal>

class QWidget;

// The part of an animation widget that draws the picture, one per renderer:
// an OpenGL widget (shader, table) or a plain widget the processor paints
// (cpu). It fills the animation widget, which paces its frames, keeps its
// clock and takes its input.
class LumoraView
{
public:
    virtual ~LumoraView() = default;

    virtual QWidget *widget() = 0;

    // The fraction of the widget's device pixels the picture is drawn at
    // (0.1 to 1), stretched over the widget.
    virtual void setFrameScale(qreal scale) = 0;
    virtual qreal frameScale() const = 0;

    // The picture at the widget's size as the screen shows it, opaque RGB.
    virtual QImage grabFrame() = 0;
};
