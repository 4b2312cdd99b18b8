#include "render/QtLumoraOpenGL.h"

#include "render/ParticleModel.h"
#include "render/QtGeometrySquare.h"
#include "render/QtLumora.h"
#include "render/QtOpenGLShaderProgram.h"
#include "render/QtScaledFrame.h"
#include "render/ShaderTime.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QVector2D>

namespace {

const char *const vertexShaderPath = ":/shader/vertex.glsl";
const char *const fragmentShaderPath = ":/shader/fragment.glsl";
const char *const tableLookupPath = ":/shader/table-lookup.glsl";
const char *const tablePassPath = ":/shader/table-pass.glsl";

// Two texels per particle, a row each (table-lookup.glsl).
const QSize tableSize(2, ModelConstants().particleEnd - ModelConstants().firstParticle);

} // namespace

QtLumoraOpenGL::QtLumoraOpenGL(QtLumora *pLumora, bool bParticleTable)
    : QOpenGLWidget(pLumora)
    , m_pLumora(pLumora)
    , m_bParticleTable(bParticleTable)
{
    setObjectName(QStringLiteral("QtLumoraOpenGL"));

    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(4);
    setFormat(surfaceFormat);
    // The shader leaves alpha at 0. Where the window's alpha counts (a
    // Wayland compositor blends windows by it) the picture would let the
    // desktop through; a framebuffer without alpha makes it opaque.
    setTextureFormat(GL_RGB8);

    m_pGeometry.reset(new QtGeometrySquare(this));
    m_pShaderProgram.reset(new QtOpenGLShaderProgram(this));
    m_pScaledFrame.reset(new QtScaledFrame(this));
}

// The GL objects go first, while the context still exists (the base class
// destroys it afterwards, and must then find nobody to clean up).
QtLumoraOpenGL::~QtLumoraOpenGL()
{
    cleanup();
    if (QOpenGLContext *pContext = context())
        disconnect(pContext, nullptr, this, nullptr);
}

QWidget *QtLumoraOpenGL::widget()
{
    return this;
}

void QtLumoraOpenGL::setFrameScale(qreal scale)
{
    m_pScaledFrame->setScale(scale);
    update();
}

qreal QtLumoraOpenGL::frameScale() const
{
    return m_pScaledFrame->scale();
}

QImage QtLumoraOpenGL::grabFrame()
{
    QImage frame = grabFramebuffer();
    // The colour channels hold the picture as the shader wrote it. When Qt
    // reads the alpha back too, the bytes are taken as they are instead of
    // being converted, which would scale the colour by the alpha of 0.
    switch (frame.format()) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        frame.reinterpretAsFormat(QImage::Format_RGB32);
        break;
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        frame.reinterpretAsFormat(QImage::Format_RGBX8888);
        break;
    default:
        break;
    }
    return frame.convertToFormat(QImage::Format_RGB888);
}

void QtLumoraOpenGL::initializeGL()
{
    QOpenGLWidget::initializeGL();
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &QtLumoraOpenGL::cleanup);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

    // A new context, after the widget moved to another window: cleanup freed
    // the old context's programs and buffers, so they are made anew, while
    // the animation keeps its time.
    if (!m_pShaderProgram)
        m_pShaderProgram.reset(new QtOpenGLShaderProgram(this));
    if (!m_pGeometry)
        m_pGeometry.reset(new QtGeometrySquare(this));
    m_pLumora->startClock();
    m_pGeometry->initialize();
    loadPrograms();
    setupProjection();
    emit initialized();
}

void QtLumoraOpenGL::loadPrograms()
{
    const QString vertex = QString::fromLatin1(vertexShaderPath);
    const QString fragment = QString::fromLatin1(fragmentShaderPath);
    if (!m_bParticleTable) {
        m_pShaderProgram->load(vertex, fragment);
        return;
    }
    // The table pass is the picture's shader with its own main instead of
    // the picture's.
    m_pTableProgram.reset(new QtOpenGLShaderProgram(this));
    m_pTableProgram->load(vertex, {fragment, QString::fromLatin1(tablePassPath)},
                          QByteArrayLiteral("#define main particlePicture\n"));
    m_pTable.reset(new QOpenGLFramebufferObject(tableSize, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                GL_RGBA32F));
    m_pShaderProgram->load(vertex, {fragment, QString::fromLatin1(tableLookupPath)},
                           QByteArrayLiteral("#define particle_table\n"));
    m_pShaderProgram->setUniformValue("particleTable", 0);
}

void QtLumoraOpenGL::resizeGL(int w, int h)
{
    QOpenGLWidget::resizeGL(w, h);
    glViewport(0, 0, w, h);
    setupProjection();
}

void QtLumoraOpenGL::paintGL()
{
    QOpenGLWidget::paintGL();
    const GLfloat time = ShaderTime::seconds(m_pLumora->animationMilliseconds());
    if (m_pTableProgram && m_pTableProgram->isLinked())
        drawParticleTable(time);
    // The shader works in the pixels it draws: device pixels, which with
    // display scaling outnumber the widget's logical size, or the fewer of
    // a scaled frame.
    // Qt 6.8 leaves another program bound by the first frame, and the square
    // would come out in the fixed-function pipeline's white. Bound before the
    // scaled frame begins, it is the program the frame keeps bound.
    if (m_pShaderProgram->isLinked())
        m_pShaderProgram->bind();
    const QSize pixels = m_pScaledFrame->begin();
    m_pShaderProgram->setUniformValue("iResolution", QVector2D(float(pixels.width()), float(pixels.height())));
    m_pShaderProgram->setUniformValue("iTime", time);
    m_pGeometry->draw();
    m_pScaledFrame->end();
    emit painted();
}

// The table pass draws the square over the table's pixels; the picture's
// framebuffer and viewport are then back as they were, the table bound for
// the picture's shader to read.
void QtLumoraOpenGL::drawParticleTable(float time)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_pTableProgram->bind();
    m_pTableProgram->setUniformValue("iTime", time);
    m_pTable->bind();
    glViewport(0, 0, tableSize.width(), tableSize.height());
    m_pGeometry->draw();
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_pTable->texture());
}

// Frees the programs, the table, the scaled frame's objects and the square's
// buffers with their own context current: when that context is about to go
// (the widget moves to another window) and when the widget goes.
void QtLumoraOpenGL::cleanup()
{
    makeCurrent();
    m_pShaderProgram.reset();
    m_pTableProgram.reset();
    m_pTable.reset();
    m_pScaledFrame->release();
    doneCurrent();
    m_pGeometry.reset();
}

// An orthographic cube from -1 to 1, so the square fills the viewport.
void QtLumoraOpenGL::setupProjection()
{
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadIdentity();
    ::glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
}
