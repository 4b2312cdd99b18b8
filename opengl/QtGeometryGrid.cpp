#include "opengl/QtGeometryGrid.h"

#include <QOpenGLBuffer>
#include <QVector2D>
#include <QVector3D>
#include <qopengl.h>

#include <vector>

QtGeometryGrid::QtGeometryGrid(QObject *pParent, const QSize &points, int step, const QSize &pixels)
    : QtGeometry(pParent)
    , m_points(points)
    , m_step(step)
    , m_pixels(pixels)
{
    setObjectName(QStringLiteral("QtGeometryGrid"));
}

// A strip up each column of cells, row by row: (c, r), (c, r + 1),
// (c + 1, r), ... so each cell's second corner and third make its cut. Rows
// are joined by repeating the last point of one and the first of the next.
// The indices are 32-bit: narrower than twice its columns the grid has a
// point per pixel, and a surface a few times higher than wide has more than
// 65535.
void QtGeometryGrid::build()
{
    const int columns = m_points.width();
    const int rows = m_points.height();
    std::vector<QVector2D> texCoords;
    std::vector<QVector3D> positions;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            texCoords.emplace_back((float(column) + 0.5f) / float(columns), (float(row) + 0.5f) / float(rows));
            positions.emplace_back(2.f * (float((column - 1) * m_step) + 0.5f) / float(m_pixels.width()) - 1.f,
                                   2.f * (float((row - 1) * m_step) + 0.5f) / float(m_pixels.height()) - 1.f, 0.f);
        }
    }
    std::vector<GLuint> indices;
    for (int row = 0; row + 1 < rows; ++row) {
        if (row > 0)
            indices.push_back(GLuint(row * columns));
        for (int column = 0; column < columns; ++column) {
            indices.push_back(GLuint(row * columns + column));
            indices.push_back(GLuint((row + 1) * columns + column));
        }
        if (row + 2 < rows)
            indices.push_back(indices.back());
    }
    m_iCount = int(indices.size());
    m_indexType = GL_UNSIGNED_INT;

    m_pIndexBuffer->bind();
    m_pIndexBuffer->allocate(indices.data(), m_iCount * int(sizeof(GLuint)));
    m_pIndexBuffer->release();

    m_pTexCoordBuffer->bind();
    m_pTexCoordBuffer->allocate(texCoords.data(), int(texCoords.size() * sizeof(QVector2D)));
    m_pTexCoordBuffer->release();

    m_pVertexBuffer->bind();
    m_pVertexBuffer->allocate(positions.data(), int(positions.size() * sizeof(QVector3D)));
    m_pVertexBuffer->release();
}
