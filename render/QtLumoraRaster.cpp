/*
 * Draws the animation on the processor: frame works out one picture from the animation's time and
 * the scaled device size, and both paintEvent and grabFrame take their picture from it. A new
 * scale only stores the clamped value and schedules a repaint, so it shows with the next
 * paintEvent.
 */
#include "render/QtLumoraRaster.h"

#include "render/ParticleModel.h"
#include "render/QtLumora.h"
#include "render/QtScaledFrame.h"
#include "render/ShaderTime.h"

#include <QPainter>
#include <QThread>

QtLumoraRaster::QtLumoraRaster(QtLumora *pLumora)
    : QWidget(pLumora)
    , m_pLumora(pLumora)
    , m_fScale(QtScaledFrame::maximumScale)
{
    setObjectName(QStringLiteral("QtLumoraRaster"));
    // Every pixel is painted each frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QtLumoraRaster::~QtLumoraRaster() = default;

QWidget *QtLumoraRaster::widget()
{
    return this;
}

void QtLumoraRaster::setFrameScale(qreal scale)
{
    m_fScale = qBound(QtScaledFrame::minimumScale, scale, QtScaledFrame::maximumScale);
    update();
}

qreal QtLumoraRaster::frameScale() const
{
    return m_fScale;
}

QImage QtLumoraRaster::grabFrame()
{
    const QSize pixels = size() * devicePixelRatioF();
    // Stretched back to the full device pixels, so that a grabbed picture has the same size at
    // every frame scale.
    return frame().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}

// The clock starts with the first frame, as the OpenGL widget's starts when
// its context is made for the first frame.
void QtLumoraRaster::paintEvent(QPaintEvent *)
{
    m_pLumora->startClock();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), frame());
    // Painting ends before the signal, so a slot never runs with this painter still active on the
    // widget.
    painter.end();
    emit frameShown();
}

QImage QtLumoraRaster::frame() const
{
    const qreal pixels = devicePixelRatioF() * m_fScale;
    // At least one pixel each way, even for a widget without a size. A width of 801 at ratio 1 and
    // scale 0.5 gives qRound(400.5), which is 401.
    const QSize size(qMax(1, qRound(width() * pixels)), qMax(1, qRound(height() * pixels)));
    const float seconds = ShaderTime::seconds(m_pLumora->animationMilliseconds());
    return ParticleModel(seconds).frame(size, QThread::idealThreadCount());
}
