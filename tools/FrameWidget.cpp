#include "tools/FrameWidget.h"

FrameWidget::FrameWidget(qint64 iMilliseconds)
    : QtLumora(nullptr, Qt::WindowFlags())
    , m_iMilliseconds(iMilliseconds)
{
    setObjectName(QStringLiteral("FrameWidget"));
}

void FrameWidget::setMilliseconds(qint64 iMilliseconds)
{
    m_iMilliseconds = iMilliseconds;
}

QImage FrameWidget::renderFrame(const QSize &size)
{
    resize(size);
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

qint64 FrameWidget::elapsedMilliseconds() const
{
    return m_iMilliseconds;
}
