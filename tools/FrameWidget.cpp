/*
 * Replaces the widget's running time with a stored one, so a grab shows the moment last set,
 * however long the program has run; renderFrame resizes first because the grab takes the widget's
 * current size.
 */
#include "tools/FrameWidget.h"

FrameWidget::FrameWidget(qint64 iMilliseconds)
    : FrameWidget(iMilliseconds, RendererChoice::current())
{
}

FrameWidget::FrameWidget(qint64 iMilliseconds, RendererChoice::Renderer renderer)
    : QtLumora(nullptr, Qt::WindowFlags(), renderer)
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
    return grabFrame();
}

qint64 FrameWidget::elapsedMilliseconds() const
{
    return m_iMilliseconds;
}
