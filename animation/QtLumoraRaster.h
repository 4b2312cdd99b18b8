#pragma once

#include "animation/LumoraView.h"

#include <QWidget>

class AnimationSession;

// The processor renderer's host in an animation widget: each frame the
// drawer works out the picture for the clock's time at the frame scale, and
// the widget paints it stretched over itself.
class QtLumoraRaster : public QWidget, public LumoraView
{
    Q_OBJECT

public:
    QtLumoraRaster(QWidget *pParent, AnimationSession *pSession);
    ~QtLumoraRaster() override;

    QWidget *widget() override;
    void setFrameScale(qreal scale) override;
    QImage grabFrame() override;

signals:
    // After each frame painted.
    void frameShown();

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QImage frame() const;

    AnimationSession *m_pSession;
    qreal m_fScale;
};
