#include "render/QtLumora.h"

#include "platform/PowerSource.h"
#include "platform/WindowWatch.h"
#include "render/QtGeometrySquare.h"
#include "render/QtOpenGLShaderProgram.h"
#include "render/QtScaledFrame.h"
#include "render/ShaderTime.h"

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QVector2D>
#include <QWindow>

namespace {

const int defaultFrameIntervalMs = 25;
const char *const vertexShaderPath = ":/shader/vertex.glsl";
const char *const fragmentShaderPath = ":/shader/fragment.glsl";

} // namespace

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags)
    : QOpenGLWidget(pParent, flags)
    , m_iFrameIntervalMs(defaultFrameIntervalMs)
    , m_iTimerIntervalMs(-1)
    , m_bBatterySaver(true)
{
    setObjectName(QStringLiteral("QtLumora"));

    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(4);
    setFormat(surfaceFormat);
    // The shader leaves alpha at 0. Where the window's alpha counts (a
    // Wayland compositor blends windows by it) the picture would let the
    // desktop through; a framebuffer without alpha makes it opaque.
    setTextureFormat(GL_RGB8);

    m_pElapsedTimer.reset(new QElapsedTimer);
    m_pGeometry.reset(new QtGeometrySquare(this));
    m_pShaderProgram.reset(new QtOpenGLShaderProgram(this));
    m_pScaledFrame.reset(new QtScaledFrame(this));
    connect(PowerSource::instance(), &PowerSource::changed, this, &QtLumora::pace);
}

// The GL objects go first, while the context still exists (the base class
// destroys it afterwards, and must then find nobody to clean up).
QtLumora::~QtLumora()
{
    cleanup();
    if (QOpenGLContext *pContext = context())
        disconnect(pContext, nullptr, this, nullptr);
}

void QtLumora::timerEvent(QTimerEvent *pEvent)
{
    QOpenGLWidget::timerEvent(pEvent);
    if (pEvent->timerId() == m_frameTimer.timerId())
        update();
}

// One logical inch high, as wide as the screen's aspect ratio makes it.
QSize QtLumora::minimumSizeHint() const
{
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    const QScreen *pScreen = screen();
    if (!pScreen || pScreen->size().height() <= 0)
        return QSize(dpiX, dpiY);
    const QSize screenSize = pScreen->size();
    return QSize(dpiX * screenSize.width() / screenSize.height(), dpiY);
}

QSize QtLumora::sizeHint() const
{
    return QtLumora::minimumSizeHint() * 2.0;
}

void QtLumora::showEvent(QShowEvent *pEvent)
{
    QOpenGLWidget::showEvent(pEvent);
    watchWindow();
    pace();
}

void QtLumora::hideEvent(QHideEvent *pEvent)
{
    QOpenGLWidget::hideEvent(pEvent);
    pace();
}

// Qt tells when the window is exposed (on Wayland that is all there is to
// know); the window watch tells when it is covered, inside a window that is
// unmapped, or on a sleeping monitor.
void QtLumora::watchWindow()
{
    QWindow *pWindow = window()->windowHandle();
    if (pWindow == m_pWatchedWindow)
        return;
    if (m_pWatchedWindow)
        m_pWatchedWindow->removeEventFilter(this);
    m_pWatchedWindow = pWindow;
    m_pWatchedWindow->installEventFilter(this);
    WindowWatch *pWatch = WindowWatch::instance();
    connect(pWatch, &WindowWatch::changed, this, &QtLumora::pace, Qt::UniqueConnection);
    pWatch->watch(m_pWatchedWindow->winId());
}

bool QtLumora::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == m_pWatchedWindow && pEvent->type() == QEvent::Expose)
        pace();
    return QOpenGLWidget::eventFilter(pWatched, pEvent);
}

bool QtLumora::isSeen() const
{
    return isVisible() && m_pWatchedWindow && m_pWatchedWindow->isExposed()
           && WindowWatch::instance()->isSeen(m_pWatchedWindow->winId());
}

// One frame timer, running only while the frames can be seen. Frames nobody
// sees are not drawn; the clock goes on, so the animation comes back at the
// time it has reached.
void QtLumora::pace()
{
    if (!isSeen()) {
        m_frameTimer.stop();
        return;
    }
    const int interval = frameInterval();
    if (m_frameTimer.isActive() && interval == m_iTimerIntervalMs)
        return;
    if (!m_frameTimer.isActive())
        update();
    m_iTimerIntervalMs = interval;
    m_frameTimer.start(interval, Qt::CoarseTimer, this);
}

void QtLumora::setFrameInterval(int iMilliseconds)
{
    m_iFrameIntervalMs = qMax(0, iMilliseconds);
    pace();
}

int QtLumora::frameInterval() const
{
    const bool saving = m_bBatterySaver && PowerSource::instance()->isOnBattery();
    return saving ? 2 * m_iFrameIntervalMs : m_iFrameIntervalMs;
}

void QtLumora::setBatterySaver(bool bOn)
{
    m_bBatterySaver = bOn;
    pace();
}

void QtLumora::setFrameScale(qreal scale)
{
    m_pScaledFrame->setScale(scale);
    update();
}

qreal QtLumora::frameScale() const
{
    return m_pScaledFrame->scale();
}

void QtLumora::initializeGL()
{
    QOpenGLWidget::initializeGL();
    initializeOpenGLFunctions();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &QtLumora::cleanup);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

    if (m_pElapsedTimer->isValid()) {
        // A new context, after the widget moved to another window: cleanup
        // freed the old context's program and buffers, so both are made
        // anew, while the animation keeps its time.
        m_pShaderProgram.reset(new QtOpenGLShaderProgram(this));
        m_pGeometry.reset(new QtGeometrySquare(this));
    } else {
        m_pElapsedTimer->start();
    }
    m_pGeometry->initialize();
    m_pShaderProgram->load(QString::fromLatin1(vertexShaderPath), QString::fromLatin1(fragmentShaderPath));
    setupProjection();
}

void QtLumora::resizeGL(int w, int h)
{
    QOpenGLWidget::resizeGL(w, h);
    glViewport(0, 0, w, h);
    setupProjection();
}

void QtLumora::paintGL()
{
    QOpenGLWidget::paintGL();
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
    m_pShaderProgram->setUniformValue("iTime", GLfloat(ShaderTime::seconds(elapsedMilliseconds())));
    m_pGeometry->draw();
    m_pScaledFrame->end();
}

qint64 QtLumora::elapsedMilliseconds() const
{
    return m_pElapsedTimer->elapsed();
}

// Frees the program, the scaled frame's objects and the square's buffers with
// their own context current: when that context is about to go (the widget
// moves to another window) and when the widget goes.
void QtLumora::cleanup()
{
    makeCurrent();
    m_pShaderProgram.reset();
    m_pScaledFrame->release();
    doneCurrent();
    m_pGeometry.reset();
}

// An orthographic cube from -1 to 1, so the square fills the viewport.
void QtLumora::setupProjection()
{
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadIdentity();
    ::glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
}
