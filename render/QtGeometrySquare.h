#pragma once

#include "render/QtGeometry.h"

// The square from -1 to 1 that covers the viewport under the widget's
// orthographic projection.
class QtGeometrySquare : public QtGeometry
{
    Q_OBJECT

public:
    explicit QtGeometrySquare(QOpenGLWidget *pWidget);

protected:
    void build() override;
};
