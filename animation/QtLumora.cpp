/*
 * Ties an AnimationSession to the view that draws its frames. The session's frameDue asks the view
 * to repaint; the event filter sees the paint event coming and starts a timer, and the view's
 * signal that the frame is out stops it, so the session learns how long the frame took. Show, hide
 * and resize events keep the session informed about the window and the surface.
 */
#include "animation/QtLumora.h"

#include "animation/QtLumoraOpenGL.h"
#include "animation/QtLumoraRaster.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags)
    : QtLumora(pParent, flags, RendererChoice::current())
{
}

// The session must exist before the view, because createView hands m_pSession on; the header
// declares the two members in that order.
QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags, Renderer renderer)
    : QWidget(pParent, flags)
    , m_pSession(new AnimationSession(this, renderer, AnimationSession::Thread::Shared))
    , m_pView(createView(renderer))
{
    setObjectName(QStringLiteral("QtLumora"));
    m_pView->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pView->widget()->installEventFilter(this);
    connect(m_pSession, &AnimationSession::frameDue, m_pView->widget(), qOverload<>(&QWidget::update));
    // setFrameScale below talks to the session alone; this connection is what carries a scale on
    // to the view.
    connect(m_pSession, &AnimationSession::frameScaleChanged, this,
            [this](qreal scale) { m_pView->setFrameScale(scale); });
    connect(this, &QtLumora::frameShown, this, &QtLumora::tellFrameShown);
}

// The view is a child, deleted with the widget.
QtLumora::~QtLumora() = default;

LumoraView *QtLumora::createView(Renderer renderer)
{
    // The raster view reports a frame at the end of its paint event, the OpenGL view only once the
    // buffers are swapped, so the time measured for OpenGL includes the wait for the swap.
    if (!RendererTable::of(renderer).bOpenGL) {
        auto *pRaster = new QtLumoraRaster(this, m_pSession);
        connect(pRaster, &QtLumoraRaster::frameShown, this, &QtLumora::frameShown);
        return pRaster;
    }
    auto *pOpenGL = new QtLumoraOpenGL(this, m_pSession, renderer);
    connect(pOpenGL, &QOpenGLWidget::frameSwapped, this, &QtLumora::frameShown);
    return pOpenGL;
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
    // Multiplying first keeps the ratio in whole numbers: 96 * 1920 / 1080 is 170, while 1920 /
    // 1080 alone would be cut to 1.
    return QSize(dpiX * screenSize.width() / screenSize.height(), dpiY);
}

QSize QtLumora::sizeHint() const
{
    return QtLumora::minimumSizeHint() * 2.0;
}

// The view draws its frame while it handles the paint event.
bool QtLumora::eventFilter(QObject *, QEvent *pEvent)
{
    // A second paint before the frame is shown leaves the timer running, so the time counts from
    // the first one.
    if (pEvent->type() == QEvent::Paint && !m_frame.isValid())
        m_frame.start();
    return false;
}

void QtLumora::tellFrameShown()
{
    if (!m_frame.isValid())
        return;
    m_pSession->frameShown(m_frame.nsecsElapsed());
    m_frame.invalidate();
}

void QtLumora::showEvent(QShowEvent *pEvent)
{
    QWidget::showEvent(pEvent);
    m_pSession->setWindow(window()->windowHandle());
    m_pSession->setShown(true);
}

void QtLumora::hideEvent(QHideEvent *pEvent)
{
    QWidget::hideEvent(pEvent);
    m_pSession->setShown(false);
}

void QtLumora::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    // No layout manages the view, so it follows the widget's size only through this call.
    m_pView->widget()->setGeometry(rect());
    m_pSession->setSurfaceSize(size() * devicePixelRatioF());
}

void QtLumora::setFrameInterval(int iMilliseconds)
{
    m_pSession->setFrameInterval(iMilliseconds);
}

int QtLumora::frameInterval() const
{
    return m_pSession->frameInterval();
}

void QtLumora::setBatterySaver(bool bOn)
{
    m_pSession->setBatterySaver(bOn);
}

void QtLumora::setFrameScale(qreal scale)
{
    m_pSession->setFrameScale(scale);
}

qreal QtLumora::frameScale() const
{
    return m_pSession->frameScale();
}

void QtLumora::followFrameTime()
{
    m_pSession->followFrameTime();
}

void QtLumora::followFrameTimeOnSoftware()
{
    if (m_pSession->isSoftware())
        m_pSession->followFrameTime();
}

AnimationSession &QtLumora::session()
{
    return *m_pSession;
}

QWidget *QtLumora::view() const
{
    return m_pView->widget();
}

// A widget never shown has had no resize event: the view takes its size here.
QImage QtLumora::grabFrame()
{
    m_pView->widget()->setGeometry(rect());
    return m_pView->grabFrame();
}

AnimationClock &QtLumora::clock()
{
    return m_pSession->clock();
}
