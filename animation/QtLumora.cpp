#include "animation/QtLumora.h"

#include "platform/FramePacer.h"
#include "animation/QtLumoraOpenGL.h"
#include "animation/QtLumoraRaster.h"
#include "picture/FrameScale.h"

#include <QScreen>
#include <QWindow>

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags)
    : QtLumora(pParent, flags, RendererChoice::current())
{
}

QtLumora::QtLumora(QWidget *pParent, Qt::WindowFlags flags, Renderer renderer)
    : QWidget(pParent, flags)
    , m_pView(createView(renderer))
    , m_pPacer(new FramePacer(this))
    , m_fScale(FrameScale::maximum)
{
    setObjectName(QStringLiteral("QtLumora"));
    m_pView->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_pPacer, &FramePacer::frameDue, m_pView->widget(), qOverload<>(&QWidget::update));
}

// The view is a child, deleted with the widget.
QtLumora::~QtLumora() = default;

LumoraView *QtLumora::createView(Renderer renderer)
{
    if (!RendererTable::of(renderer).bOpenGL) {
        auto *pRaster = new QtLumoraRaster(this, &m_clock);
        connect(pRaster, &QtLumoraRaster::frameShown, this, &QtLumora::frameShown);
        return pRaster;
    }
    auto *pOpenGL = new QtLumoraOpenGL(this, &m_clock, renderer);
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
    return QSize(dpiX * screenSize.width() / screenSize.height(), dpiY);
}

QSize QtLumora::sizeHint() const
{
    return QtLumora::minimumSizeHint() * 2.0;
}

void QtLumora::showEvent(QShowEvent *pEvent)
{
    QWidget::showEvent(pEvent);
    m_pPacer->setWindow(window()->windowHandle());
    m_pPacer->setShown(true);
}

void QtLumora::hideEvent(QHideEvent *pEvent)
{
    QWidget::hideEvent(pEvent);
    m_pPacer->setShown(false);
}

void QtLumora::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_pView->widget()->setGeometry(rect());
}

void QtLumora::setFrameInterval(int iMilliseconds)
{
    m_pPacer->setFrameInterval(iMilliseconds);
}

int QtLumora::frameInterval() const
{
    return m_pPacer->frameInterval();
}

void QtLumora::setBatterySaver(bool bOn)
{
    m_pPacer->setBatterySaver(bOn);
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
