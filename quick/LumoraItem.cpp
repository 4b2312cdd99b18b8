#include "quick/LumoraItem.h"

#include "core/SettingsTable.h"
#include "picture/FrameScale.h"
#include "opengl/RendererTable.h"
#include "quick/FramebufferRenderer.h"
#include "quick/QuickFrameTimer.h"
#include "quick/RasterFrameNode.h"
#include "session/AnimationSession.h"

#include <QQuickWindow>
#include <QtMath>

namespace {

// The frame rate is the delay between frames as the wallpaper's page offers it.
constexpr const Setting &delay = SettingsTable::setting(SettingKey::Delay);
constexpr const Setting::View &frameRateView = *delay.view(Setting::Host::Plasma);
const int defaultFrameRate = qRound(Setting::inUnit(delay.defaultValue, frameRateView.unit));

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
    , m_pSession(new AnimationSession(this, ::Renderer::Cpu, AnimationSession::Thread::Own))
    , m_pFrameTimer(new QuickFrameTimer(this))
    , m_bRendererChosen(false)
    , m_bUsesFramebuffer(false)
    , m_iFrameRate(defaultFrameRate)
    , m_fResolutionScale(0)
    , m_bBatterySaver(SettingsTable::setting(SettingKey::BatterySaver).defaultValue != 0)
    , m_iFramesDrawn(0)
{
    // The frame has the scaled size: the scene graph stretches it. Its rows
    // are OpenGL's, from the bottom up.
    setTextureFollowsItemSize(false);
    setMirrorVertically(true);
    m_pSession->setFrameInterval(frameIntervalFor(m_iFrameRate));
    connect(m_pSession, &AnimationSession::frameDue, this, &QQuickItem::update);
    connect(m_pSession, &AnimationSession::runningChanged, this, &LumoraItem::runningChanged);
    connect(m_pSession, &AnimationSession::frameScaleChanged, this, &LumoraItem::frameScaleChanged);
    connect(m_pFrameTimer, &QuickFrameTimer::frameTimed, m_pSession, &AnimationSession::frameShown);
}

LumoraItem::~LumoraItem() = default;

// The interval in milliseconds that keeps the frames at most at the rate.
int LumoraItem::frameIntervalFor(int iFramesPerSecond)
{
    return qCeil(Setting::fromUnit(iFramesPerSecond, frameRateView.unit) / 1000);
}

int LumoraItem::frameRate() const
{
    return m_iFrameRate;
}

void LumoraItem::setFrameRate(int iFramesPerSecond)
{
    const int rate = qBound(int(frameRateView.low), iFramesPerSecond, int(frameRateView.high));
    if (rate == m_iFrameRate)
        return;
    m_iFrameRate = rate;
    m_pSession->setFrameInterval(frameIntervalFor(rate));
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
    applyResolutionScale();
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
    m_pSession->setBatterySaver(bOn);
    emit batterySaverChanged();
}

qreal LumoraItem::speed() const
{
    return m_choices.toReal(SettingKey::Speed);
}

void LumoraItem::setSpeed(qreal speed)
{
    setChoice(SettingKey::Speed, speed);
}

int LumoraItem::stars() const
{
    return m_choices.toInt(SettingKey::Stars);
}

void LumoraItem::setStars(int iStars)
{
    setChoice(SettingKey::Stars, iStars);
}

int LumoraItem::hue() const
{
    return m_choices.toInt(SettingKey::Hue);
}

void LumoraItem::setHue(int iDegrees)
{
    setChoice(SettingKey::Hue, iDegrees);
}

qreal LumoraItem::drift() const
{
    return m_choices.toReal(SettingKey::Drift);
}

void LumoraItem::setDrift(qreal drift)
{
    setChoice(SettingKey::Drift, drift);
}

qreal LumoraItem::trail() const
{
    return m_choices.toReal(SettingKey::Trail);
}

void LumoraItem::setTrail(qreal trail)
{
    setChoice(SettingKey::Trail, trail);
}

QString LumoraItem::monitors() const
{
    return SettingsTable::setting(SettingKey::Monitors).stored(m_choices.value(SettingKey::Monitors)).toString();
}

void LumoraItem::setMonitors(const QString &sMonitors)
{
    setChoice(SettingKey::Monitors, sMonitors);
}

// Taken as the table takes a value from outside: clamped into its range, a
// choice by its name.
void LumoraItem::setChoice(SettingKey key, const QVariant &value)
{
    const QVariant before = m_choices.value(key);
    m_choices.set(key, value);
    if (m_choices.value(key) == before)
        return;
    m_pSession->setChoices(PictureChoices::from(m_choices));
    emit choicesChanged();
}

QString LumoraItem::renderer() const
{
    return RendererTable::name(m_pSession->renderer());
}

qreal LumoraItem::frameScale() const
{
    return m_pSession->frameScale();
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
    return m_pSession->isRunning();
}

qint64 LumoraItem::animationMilliseconds() const
{
    return m_pSession->clock().milliseconds();
}

QSize LumoraItem::framePixels() const
{
    return FrameScale::pixels(devicePixels(), m_pSession->frameScale());
}

PictureChoices LumoraItem::pictureChoices() const
{
    return m_pSession->choices();
}

PicturePart LumoraItem::pictureAt(const QSize &pixels) const
{
    return m_pSession->pictureAt(pixels);
}

// Called on the scene graph's thread: what the item's thread reads comes to
// it by its event loop.
void LumoraItem::frameSynchronized(const QSize &pixels)
{
    m_frameSize = pixels;
    ++m_iFramesDrawn;
    QMetaObject::invokeMethod(this, &LumoraItem::frameDrawn, Qt::QueuedConnection);
}

// The processor draws into the framebuffer object from now on.
void LumoraItem::openGLFailed()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pSession->setRenderer(::Renderer::Cpu);
            applyResolutionScale();
            emit rendererChanged();
        },
        Qt::QueuedConnection);
}

QQuickFramebufferObject::Renderer *LumoraItem::createRenderer() const
{
    return new FramebufferRenderer(m_pSession->renderer());
}

// Only the framebuffer object is a texture another item could use.
bool LumoraItem::isTextureProvider() const
{
    return m_bUsesFramebuffer && QQuickFramebufferObject::isTextureProvider();
}

QSGNode *LumoraItem::updatePaintNode(QSGNode *pOldNode, UpdatePaintNodeData *pData)
{
    m_pSession->clock().start();
    if (m_bUsesFramebuffer)
        return QQuickFramebufferObject::updatePaintNode(pOldNode, pData);
    auto *pNode = static_cast<RasterFrameNode *>(pOldNode);
    if (!pNode)
        pNode = new RasterFrameNode;
    const QSize pixels = framePixels();
    pNode->draw(window(), m_pSession->clock().milliseconds(), pictureAt(pixels), pictureChoices(), boundingRect());
    frameSynchronized(pixels);
    return pNode;
}

void LumoraItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (value.window && !m_bRendererChosen)
            chooseRenderer(value.window);
        m_pFrameTimer->setWindow(value.window);
        m_pSession->setWindow(value.window);
    }
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        m_pSession->setShown(isVisible());
}

void LumoraItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickFramebufferObject::geometryChange(newGeometry, oldGeometry);
    m_pSession->setSurfaceSize(devicePixels());
}

// Once, before the first frame: the frames' node is made for it.
void LumoraItem::chooseRenderer(QQuickWindow *pWindow)
{
    const ::Renderer renderer = rendererFor(pWindow);
    m_pSession->setRenderer(renderer);
    m_bUsesFramebuffer = RendererTable::of(renderer).bOpenGL;
    m_bRendererChosen = true;
    emit rendererChanged();
    applyResolutionScale();
}

// A scale given by hand, or one that follows the frame time: on a software
// renderer the first frames come quickly at the smallest scale, and the
// scale grows while the frames keep up.
void LumoraItem::applyResolutionScale()
{
    if (m_fResolutionScale > 0)
        m_pSession->setFrameScale(m_fResolutionScale);
    else
        m_pSession->followFrameTime();
}

QSize LumoraItem::devicePixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return (size() * ratio).toSize();
}
