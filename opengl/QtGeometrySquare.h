#pragma once

#include "opengl/QtGeometry.h"

// The square from -1 to 1 that covers the viewport under an
// orthographic projection.
class QtGeometrySquare : public QtGeometry
{
    Q_OBJECT

public:
    explicit QtGeometrySquare(QObject *pParent);

protected:
    void build() override;
};
