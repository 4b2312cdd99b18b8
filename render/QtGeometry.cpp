#include "render/QtGeometry.h"

#include <QOpenGLBuffer>
#include <QOpenGLWidget>
#include <qopengl.h>

namespace {

QOpenGLBuffer *newStaticBuffer(QOpenGLBuffer::Type type)
{
    auto *buffer = new QOpenGLBuffer(type);
    buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    return buffer;
}

} // namespace

QtGeometry::QtGeometry(QOpenGLWidget *pWidget)
    : QObject(pWidget)
    , m_pWidget(pWidget)
    , m_iCount(0)
    , m_pIndexBuffer(nullptr)
    , m_pTexCoordBuffer(nullptr)
    , m_pVertexBuffer(nullptr)
{
    setObjectName(QStringLiteral("QtGeometry"));
    m_pIndexBuffer = newStaticBuffer(QOpenGLBuffer::IndexBuffer);
    m_pTexCoordBuffer = newStaticBuffer(QOpenGLBuffer::VertexBuffer);
    m_pVertexBuffer = newStaticBuffer(QOpenGLBuffer::VertexBuffer);
}

QtGeometry::~QtGeometry()
{
    // The buffers belong to the widget's context. Without a context (the
    // widget was never shown) neither call does anything, nor do the deletes.
    m_pWidget->makeCurrent();
    delete m_pVertexBuffer;
    delete m_pTexCoordBuffer;
    delete m_pIndexBuffer;
    m_pWidget->doneCurrent();
}

void QtGeometry::initialize()
{
    m_pIndexBuffer->create();
    m_pTexCoordBuffer->create();
    m_pVertexBuffer->create();
    build();
}

void QtGeometry::draw()
{
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Each array pointer keeps the buffer bound when it was set, so the
    // buffers can be released at once.
    m_pTexCoordBuffer->bind();
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    m_pTexCoordBuffer->release();

    m_pVertexBuffer->bind();
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    m_pVertexBuffer->release();

    m_pIndexBuffer->bind();
    glDrawElements(GL_TRIANGLE_STRIP, m_iCount, GL_UNSIGNED_SHORT, nullptr);
    m_pIndexBuffer->release();

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
