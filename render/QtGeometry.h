#pragma once

#include <QObject>

class QOpenGLBuffer;
class QOpenGLWidget;

// A shape held in three buffer objects (indices, texture coordinates and
// positions) of a widget's context, drawn as one indexed triangle strip
// through the fixed-function client arrays.
class QtGeometry : public QObject
{
    Q_OBJECT

public:
    explicit QtGeometry(QOpenGLWidget *pWidget);
    ~QtGeometry() override;

    // Both need the widget's context to be current.
    void initialize();
    void draw();

protected:
    // Fills the three buffers and sets the index count.
    virtual void build() = 0;

    QOpenGLWidget *m_pWidget;
    int m_iCount;
    QOpenGLBuffer *m_pIndexBuffer;
    QOpenGLBuffer *m_pTexCoordBuffer;
    QOpenGLBuffer *m_pVertexBuffer;
};
