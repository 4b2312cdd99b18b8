#pragma once

#include <QObject>
#include <QPointer>
#include <qopengl.h>

class QOpenGLBuffer;
class QOpenGLContext;
class QSurface;

// A shape held in three buffer objects (indices, texture coordinates and
// positions) of an OpenGL context, drawn as one indexed triangle strip
// through the fixed-function client arrays.
class QtGeometry : public QObject
{
    Q_OBJECT

public:
    explicit QtGeometry(QObject *pParent);
    // Frees the buffers in the context they were made in, made current for
    // it if another is, and then gives the current context back.
    ~QtGeometry() override;

    // Both need a context to be current: the one that keeps the buffers.
    void initialize();
    void draw();

protected:
    // Fills the three buffers and sets the index count, and the index type
    // where the indices are not GLushort.
    virtual void build() = 0;

    int m_iCount;
    GLenum m_indexType;
    QOpenGLBuffer *m_pIndexBuffer;
    QOpenGLBuffer *m_pTexCoordBuffer;
    QOpenGLBuffer *m_pVertexBuffer;

private:
    void deleteBuffers();

    QPointer<QOpenGLContext> m_pContext;
    QSurface *m_pSurface;
};
