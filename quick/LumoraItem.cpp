#include "quick/LumoraItem.h"

#include "picture/FrameScale.h"
#include "platform/FramePacer.h"
#include "quick/FramebufferRenderer.h"
#include "quick/QuickFrameMeter.h"
#include "quick/RasterFrameNode.h"

#include <QQuickWindow>
#include <QtMath>

namespace {

const int defaultFrameRate = 40;
const int highestFrameRate = 240;

// The renderer the process chose where the window's scene graph draws with
// OpenGL; elsewhere the processor.
::Renderer rendererFor(QQuickWindow *pWindow)
{
    if (pWindow->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return ::Renderer::Cpu;
    return RendererChoice::choose(RendererChoice::standard);
}

} // namespace

LumoraItem::LumoraItem(QQuickItem *pParent)
    : QQuickFramebufferObject(pParent)
    , m_pPacer(new FramePacer(this))
    , m_pMeter(new QuickFrameMeter(this))
    , m_renderer(::Renderer::Cpu)
    , m_bRendererChosen(false)
    , m_iFrameRate(defaultFrameRate)
    , m_fResolutionScale(0)
    , m_fFrameScale(FrameScale::maximum)
    , m_bOpenGLFailed(false)
    , m_bBatterySaver(true)
    , m_iFramesDrawn(0)
{
    // The frame has the scaled size: the scene graph stretches it. Its rows
    // are OpenGL's, from the bottom up.
    setTextureFollowsItemSize(false);
    setMirrorVertically(true);
    m_pPacer->setFrameInterval(frameIntervalFor(m_iFrameRate));
    connect(m_pPacer, &FramePacer::frameDue, this, &QQuickItem::update);
    connect(m_pPacer, &FramePacer::runningChanged, this, &LumoraItem::runningChanged);
    connect(m_pMeter, &QuickFrameMeter::measured, this, &LumoraItem::followFrameTime);
}

LumoraItem::~LumoraItem() = default;

// The interval that keeps the frames at most at the rate.
int LumoraItem::frameIntervalFor(int iFramesPerSecond)
{
    return qCeil(1000.0 / iFramesPerSecond);
}

int LumoraItem::frameRate() const
{
    return m_iFrameRate;
}

void LumoraItem::setFrameRate(int iFramesPerSecond)
{
    const int rate = qBound(1, iFramesPerSecond, highestFrameRate);
    if (rate == m_iFrameRate)
        return;
    m_iFrameRate = rate;
    m_pPacer->setFrameInterval(frameIntervalFor(rate));
    emit frameRateChanged();
}

qreal LumoraItem::resolutionScale() const
{
    return m_fResolutionScale;
}

void LumoraItem::setResolutionScale(qreal scale)
{
    const qreal chosen = scale > 0 ? FrameScale::clamped(scale) : 0;
    if (qFuzzyCompare(chosen + 1, m_fResolutionScale + 1))
        return;
    m_fResolutionScale = chosen;
    if (chosen > 0)
        setFrameScale(chosen);
    emit resolutionScaleChanged();
}

bool LumoraItem::batterySaver() const
{
    return m_bBatterySaver;
}

void LumoraItem::setBatterySaver(bool bOn)
{
    if (bOn == m_bBatterySaver)
        return;
    m_bBatterySaver = bOn;
    m_pPacer->setBatterySaver(bOn);
    emit batterySaverChanged();
}

QString LumoraItem::renderer() const
{
    return RendererTable::name(m_bOpenGLFailed ? ::Renderer::Cpu : m_renderer);
}

qreal LumoraItem::frameScale() const
{
    return m_fFrameScale;
}

QSize LumoraItem::frameSize() const
{
    return m_frameSize;
}

int LumoraItem::framesDrawn() const
{
    return m_iFramesDrawn;
}

bool LumoraItem::isRunning() const
{
    return m_pPacer->isRunning();
}

qint64 LumoraItem::animationMilliseconds() const
{
    return m_clock.milliseconds();
}

QSize LumoraItem::framePixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return FrameScale::pixels((size() * ratio).toSize(), m_fFrameScale);
}

// Called on the scene graph's thread: what the item's thread reads comes to
// it by its event loop.
void LumoraItem::frameSynchronized(const QSize &pixels)
{
    m_frameSize = pixels;
    ++m_iFramesDrawn;
    QMetaObject::invokeMethod(this, &LumoraItem::frameDrawn, Qt::QueuedConnection);
}

void LumoraItem::openGLFailed()
{
    m_bOpenGLFailed = true;
    QMetaObject::invokeMethod(this, &LumoraItem::rendererChanged, Qt::QueuedConnection);
}

QQuickFramebufferObject::Renderer *LumoraItem::createRenderer() const
{
    return new FramebufferRenderer(m_renderer);
}

// Only the framebuffer object is a texture another item could use.
bool LumoraItem::isTextureProvider() const
{
    return drawsWithOpenGL() && QQuickFramebufferObject::isTextureProvider();
}

QSGNode *LumoraItem::updatePaintNode(QSGNode *pOldNode, UpdatePaintNodeData *pData)
{
    m_clock.start();
    if (drawsWithOpenGL())
        return QQuickFramebufferObject::updatePaintNode(pOldNode, pData);
    auto *pNode = static_cast<RasterFrameNode *>(pOldNode);
    if (!pNode)
        pNode = new RasterFrameNode;
    const QSize pixels = framePixels();
    pNode->draw(window(), m_clock.milliseconds(), pixels, boundingRect());
    frameSynchronized(pixels);
    return pNode;
}

void LumoraItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (value.window && !m_bRendererChosen)
            chooseRenderer(value.window);
        m_pMeter->setWindow(value.window);
        m_pPacer->setWindow(value.window);
    }
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        m_pPacer->setShown(isVisible());
}

// Once, before the first frame: the frames' node is made for it. On a
// software renderer the first frames come quickly at the smallest scale,
// and the scale grows while the frames keep up.
void LumoraItem::chooseRenderer(QQuickWindow *pWindow)
{
    m_renderer = rendererFor(pWindow);
    m_bRendererChosen = true;
    emit rendererChanged();
    if (m_fResolutionScale <= 0)
        setFrameScale(isSoftware() ? FrameScale::minimum : FrameScale::maximum);
}

bool LumoraItem::drawsWithOpenGL() const
{
    return m_renderer != ::Renderer::Cpu;
}

bool LumoraItem::isSoftware() const
{
    return !drawsWithOpenGL() || m_bOpenGLFailed || RendererChoice::isSoftware();
}

void LumoraItem::followFrameTime(double millisecondsPerFrame)
{
    if (m_fResolutionScale > 0)
        return;
    m_scale.setSurfaceSize(size().toSize());
    setFrameScale(m_scale.choose(isSoftware(), millisecondsPerFrame, m_fFrameScale, m_pPacer->frameInterval(), 1));
}

void LumoraItem::setFrameScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_fFrameScale))
        return;
    // The next frame has the new size: frames keep to the pacer's beat.
    m_fFrameScale = scale;
    emit frameScaleChanged();
}
