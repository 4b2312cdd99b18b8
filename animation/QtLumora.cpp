#include "animation/QtLumora.h"

#include "platform/PowerSource.h"
#include "platform/WindowWatch.h"
#include "animation/QtLumoraOpenGL.h"
#include "animation/QtLumoraRaster.h"
#include "picture/FrameScale.h"

#include <QScreen>
#include <QWindow>

namespace {

const int defaultFrameIntervalMs = 25;

} // namespace

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags)
    : QtLumora(pParent, flags, RendererChoice::current())
{
}

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags, RendererChoice::Renderer renderer)
    : QWidget(pParent, flags)
    , m_pView(createView(renderer))
    , m_fScale(FrameScale::maximum)
    , m_iFrameIntervalMs(defaultFrameIntervalMs)
    , m_iTimerIntervalMs(-1)
    , m_bBatterySaver(true)
{
    setObjectName(QStringLiteral("QtLumora"));
    m_pView->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(PowerSource::instance(), &PowerSource::changed, this, &QtLumora::pace);
}

// The view is a child, deleted with the widget.
QtLumora::~QtLumora() = default;

LumoraView *QtLumora::createView(RendererChoice::Renderer renderer)
{
    if (renderer == RendererChoice::Renderer::Cpu) {
        auto *pRaster = new QtLumoraRaster(this, &m_clock);
        connect(pRaster, &QtLumoraRaster::frameShown, this, &QtLumora::frameShown);
        return pRaster;
    }
    auto *pOpenGL = new QtLumoraOpenGL(this, &m_clock, RendererChoice::drawerProgram(renderer));
    connect(pOpenGL, &QOpenGLWidget::frameSwapped, this, &QtLumora::frameShown);
    return pOpenGL;
}

void QtLumora::timerEvent(QTimerEvent *pEvent)
{
    QWidget::timerEvent(pEvent);
    if (pEvent->timerId() == m_frameTimer.timerId())
        m_pView->widget()->update();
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
    QWidget::showEvent(pEvent);
    watchWindow();
    pace();
}

void QtLumora::hideEvent(QHideEvent *pEvent)
{
    QWidget::hideEvent(pEvent);
    pace();
}

void QtLumora::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_pView->widget()->setGeometry(rect());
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
    return QWidget::eventFilter(pWatched, pEvent);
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
        m_pView->widget()->update();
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
    m_fScale = FrameScale::clamped(scale);
    m_pView->setFrameScale(m_fScale);
}

qreal QtLumora::frameScale() const
{
    return m_fScale;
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
    return m_clock;
}
