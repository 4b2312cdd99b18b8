#pragma once

#include "render/LumoraView.h"

#include <QWidget>

class QtLumora;

// The animation drawn without OpenGL: each frame the processor works out the
// picture (ParticleModel) on all its cores, at the frame scale, and the
// widget paints it stretched over itself.
class QtLumoraRaster : public QWidget, public LumoraView
{
    Q_OBJECT

public:
    explicit QtLumoraRaster(QtLumora *pLumora);
    ~QtLumoraRaster() override;

    QWidget *widget() override;
    void setFrameScale(qreal scale) override;
    qreal frameScale() const override;
    QImage grabFrame() override;

signals:
    // After each frame painted.
    void frameShown();

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QImage frame() const;

    QtLumora *m_pLumora;
    qreal m_fScale;
};
