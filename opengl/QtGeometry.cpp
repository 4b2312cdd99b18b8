/*
 * Manages three buffer objects from creation to deletion and draws a shape from them. The
 * constructor makes only the Qt wrappers, without OpenGL calls; initialize then creates the
 * buffers in the current context and has the subclass fill them through build. Drawing needs that
 * done first, with the same context current. The context is remembered so that the destructor can
 * free the buffers in it.
 */
#include "opengl/QtGeometry.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <qopengl.h>

namespace {

QOpenGLBuffer *newStaticBuffer(QOpenGLBuffer::Type type)
{
    auto *buffer = new QOpenGLBuffer(type);
    // The usage pattern must be set before allocate, which passes it to OpenGL.
    buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    return buffer;
}

} // namespace

QtGeometry::QtGeometry(QObject *pParent)
    : QObject(pParent)
    , m_iCount(0)
    , m_indexType(GL_UNSIGNED_SHORT)
    , m_pIndexBuffer(nullptr)
    , m_pTexCoordBuffer(nullptr)
    , m_pVertexBuffer(nullptr)
    , m_pSurface(nullptr)
{
    setObjectName(QStringLiteral("QtGeometry"));
    m_pIndexBuffer = newStaticBuffer(QOpenGLBuffer::IndexBuffer);
    m_pTexCoordBuffer = newStaticBuffer(QOpenGLBuffer::VertexBuffer);
    m_pVertexBuffer = newStaticBuffer(QOpenGLBuffer::VertexBuffer);
}

QtGeometry::~QtGeometry()
{
    // Never initialized, or its context gone (which took the buffers along):
    // no OpenGL call.
    if (!m_pContext) {
        deleteBuffers();
        return;
    }
    QOpenGLContext *pCurrent = QOpenGLContext::currentContext();
    QSurface *pCurrentSurface = pCurrent ? pCurrent->surface() : nullptr;
    if (pCurrent != m_pContext)
        m_pContext->makeCurrent(m_pSurface);
    deleteBuffers();
    // If another context was current, it comes back; if none was, none stays current; if it was
    // the buffers' own, nothing was switched.
    if (pCurrent && pCurrent != m_pContext)
        pCurrent->makeCurrent(pCurrentSurface);
    else if (!pCurrent)
        m_pContext->doneCurrent();
}

void QtGeometry::deleteBuffers()
{
    delete m_pVertexBuffer;
    delete m_pTexCoordBuffer;
    delete m_pIndexBuffer;
}

void QtGeometry::initialize()
{
    // The QPointer turns null when the context is destroyed, which is what the destructor tests.
    m_pContext = QOpenGLContext::currentContext();
    m_pSurface = m_pContext ? m_pContext->surface() : nullptr;
    m_pIndexBuffer->create();
    m_pTexCoordBuffer->create();
    m_pVertexBuffer->create();
    // Called here and not in the constructor, where a virtual call would not reach the subclass;
    // the buffers must also exist before they are filled.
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
    // With the index buffer bound, the null pointer means offset 0 in it, so it is released only
    // after the draw.
    glDrawElements(GL_TRIANGLE_STRIP, m_iCount, m_indexType, nullptr);
    m_pIndexBuffer->release();

    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
