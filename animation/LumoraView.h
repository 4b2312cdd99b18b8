#pragma once

#include <QImage>
#include <QtGlobal>

class QWidget;

// The part of an animation widget that hosts a renderer's drawer: an OpenGL
// widget for the renderers on OpenGL (shader, table, tiles) or a plain widget
// the processor paints (cpu). It fills the animation widget, which paces its
// frames, owns its clock and takes its input; each frame shows the clock's
// time.
class LumoraView
{
public:
    virtual ~LumoraView() = default;

    virtual QWidget *widget() = 0;

    // The fraction of the widget's device pixels the picture is drawn at
    // (within FrameScale's range), stretched over the widget.
    virtual void setFrameScale(qreal scale) = 0;

    // The picture at the widget's size as the screen shows it, opaque RGB.
    virtual QImage grabFrame() = 0;
};
