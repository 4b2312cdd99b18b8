#include "animation/QtLumoraOpenGL.h"

#include "session/AnimationSession.h"
#include "picture/FrameScale.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

QtLumoraOpenGL::QtLumoraOpenGL(QWidget *pParent, AnimationSession *pSession, Renderer renderer)
    : QOpenGLWidget(pParent)
    , m_pSession(pSession)
    , m_fScale(FrameScale::maximum)
    , m_drawer(this, renderer)
{
    setObjectName(QStringLiteral("QtLumoraOpenGL"));

    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(RendererTable::of(renderer).samples);
    setFormat(surfaceFormat);
    // The shader leaves alpha at 0. Where the window's alpha counts (a
    // Wayland compositor blends windows by it) the picture would let the
    // desktop through; a framebuffer without alpha makes it opaque.
    setTextureFormat(GL_RGB8);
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
    m_fScale = scale;
    update();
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

// Also for a new context, after the widget moved to another window: cleanup
// freed the old context's objects, so they are made anew, while the
// animation keeps its time.
void QtLumoraOpenGL::initializeGL()
{
    QOpenGLWidget::initializeGL();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &QtLumoraOpenGL::cleanup);
    m_pSession->clock().start();
    m_drawer.initialize();
    emit initialized();
}

void QtLumoraOpenGL::paintGL()
{
    QOpenGLWidget::paintGL();
    const QSize pixels = m_scaledFrame.begin(devicePixels(), m_fScale);
    m_drawer.draw(m_pSession->clock().milliseconds(), m_pSession->pictureAt(pixels), m_pSession->choices());
    m_scaledFrame.end();
    emit painted();
}

// Display scaling gives a widget more device pixels than its logical size.
QSize QtLumoraOpenGL::devicePixels() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

// Frees the drawer's and the scaled frame's objects with their own context
// current: when that context is about to go (the widget moves to another
// window) and when the widget goes.
void QtLumoraOpenGL::cleanup()
{
    makeCurrent();
    m_drawer.release();
    m_scaledFrame.release();
    doneCurrent();
}
