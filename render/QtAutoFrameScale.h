#pragma once

#include <QObject>
#include <QString>

class QtFrameMeter;
class QtLumora;

// Keeps an animation widget's scale at the choice of FrameScale while it
// runs: after each measurement of its frames the scale moves toward the one
// whose frames take about the frame interval. It starts at the smallest
// scale, so the first frames come quickly even on a slow renderer.
class QtAutoFrameScale : public QObject
{
    Q_OBJECT

public:
    QtAutoFrameScale(QtLumora *pWidget, QtFrameMeter *pMeter, const QString &renderer);

private:
    void adjust(double millisecondsPerFrame);

    QtLumora *m_pWidget;
    QString m_sRenderer;
};
