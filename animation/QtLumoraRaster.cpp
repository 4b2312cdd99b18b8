/*
 * Works out each frame on the processor as a QImage and paints it over the whole widget. Painting
 * and grabbing both go through frame(), which reads the session's clock anew, so a grab has the
 * time of the call and not of the last paint.
 */
#include "animation/QtLumoraRaster.h"

#include "session/AnimationSession.h"
#include "picture/FrameScale.h"
#include "picture/RasterDrawer.h"

#include <QPainter>

QtLumoraRaster::QtLumoraRaster(QWidget *pParent, AnimationSession *pSession)
    : QWidget(pParent)
    , m_pSession(pSession)
    , m_fScale(FrameScale::maximum)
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
    m_fScale = scale;
    update();
}

QImage QtLumoraRaster::grabFrame()
{
    const QSize pixels = size() * devicePixelRatioF();
    // The aspect ratio is ignored so that the result has exactly the widget's device pixels, even
    // where rounding gave a reduced frame slightly different proportions.
    return frame().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB888);
}

// The clock starts with the first frame, as it does when the OpenGL view's
// context is made for its first frame.
void QtLumoraRaster::paintEvent(QPaintEvent *)
{
    m_pSession->clock().start();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), frame());
    // The painter ends first, so that receivers of frameShown find the painting finished.
    painter.end();
    emit frameShown();
}

QImage QtLumoraRaster::frame() const
{
    const QSize fullPixels(qRound(width() * devicePixelRatioF()), qRound(height() * devicePixelRatioF()));
    const QSize pixels = FrameScale::pixels(fullPixels, m_fScale);
    return RasterDrawer::draw(m_pSession->clock().milliseconds(), m_pSession->pictureAt(pixels), m_pSession->choices());
}
