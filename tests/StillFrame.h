#pragma once

#include "animation/QtLumora.h"

// The picture an animation widget shows at a widget size (logical pixels),
// drawn without showing it, for the time of its clock (stopped by the test).
inline QImage grabAt(QtLumora &widget, const QSize &size)
{
    widget.resize(size);
    return widget.grabFrame();
}
