#pragma once

#include "render/QtLumora.h"

#include <QImage>

// The animation widget stopped at one moment of its animation: it renders
// the picture the widget shows at that time, without being shown.
class FrameWidget : public QtLumora
{
    Q_OBJECT

public:
    explicit FrameWidget(qint64 iMilliseconds);
    FrameWidget(qint64 iMilliseconds, RendererChoice::Renderer renderer);

    void setMilliseconds(qint64 iMilliseconds);

    // The picture at the given widget size (logical pixels) as the screen
    // shows it, in RGB without alpha.
    QImage renderFrame(const QSize &size);

protected:
    qint64 elapsedMilliseconds() const override;

private:
    qint64 m_iMilliseconds;
};
