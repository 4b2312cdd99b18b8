#pragma once

#include "opengl/QtGeometry.h"

#include <QSize>

// A grid of points every step pixels, the first a step left of and below the
// centre of the viewport's bottom-left pixel (so that every pixel's centre
// lies inside a cell, none on the grid's edge), as one triangle strip, each cell cut from its top-left
// to its bottom-right corner; each point's texture coordinates are the
// centre of its texel in a texture of a texel per point. Under the
// orthographic projection from -1 to 1 over a viewport of the given pixels.
class QtGeometryGrid : public QtGeometry
{
    Q_OBJECT

public:
    QtGeometryGrid(QObject *pParent, const QSize &points, int step, const QSize &pixels);

    QSize points() const { return m_points; }

protected:
    void build() override;

private:
    QSize m_points;
    int m_step;
    QSize m_pixels;
};
