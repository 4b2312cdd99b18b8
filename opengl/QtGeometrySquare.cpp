/*
 * Fills the buffers inherited from QtGeometry with the four corners of a square, ordered so that a
 * triangle strip covers it.
 */
#include "opengl/QtGeometrySquare.h"

#include <QOpenGLBuffer>
#include <QVector2D>
#include <QVector3D>
#include <qopengl.h>

QtGeometrySquare::QtGeometrySquare(QObject *pParent)
    : QtGeometry(pParent)
{
    setObjectName(QStringLiteral("QtGeometrySquare"));
}

void QtGeometrySquare::build()
{
    m_iCount = 4;

    // Strip 0-1-2, 2-1-3. Texture coordinates grow downwards: s = (x + 1) / 2,
    // t = (1 - y) / 2.
    const GLushort indices[] = {0, 1, 2, 3};
    // Entry i belongs to position i: the corner (-1, -1) gets s = 0 and t = (1 + 1) / 2 = 1.
    const QVector2D texCoords[] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    const QVector3D positions[] = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};

    m_pIndexBuffer->bind();
    m_pIndexBuffer->allocate(indices, m_iCount * int(sizeof(GLushort)));
    m_pIndexBuffer->release();

    m_pTexCoordBuffer->bind();
    m_pTexCoordBuffer->allocate(texCoords, m_iCount * int(sizeof(QVector2D)));
    m_pTexCoordBuffer->release();

    m_pVertexBuffer->bind();
    m_pVertexBuffer->allocate(positions, m_iCount * int(sizeof(QVector3D)));
    m_pVertexBuffer->release();
}
