#pragma once

#include "picture/FrameScale.h"

#include <QObject>

class QtFrameMeter;
class QtLumora;

// Keeps an animation widget's scale at the choice of FrameScale while it
// runs: after each measurement of its frames the scale moves toward the one
// whose frames take about the frame interval. It starts at the smallest
// scale, so the first frames come quickly even on a slow renderer. The
// widgets of one process share the interval: they draw on one thread.
class QtAutoFrameScale : public QObject
{
    Q_OBJECT

public:
    // bSoftware: the widget's renderer draws on the processor.
    QtAutoFrameScale(QtLumora *pWidget, QtFrameMeter *pMeter, bool bSoftware);
    ~QtAutoFrameScale() override;

    // On software OpenGL, and with the cpu renderer, every pixel costs the
    // processor: there the widget's scale follows its frame time so that
    // frames keep up. A GPU draws at full resolution.
    static void followOnSoftwareOpenGL(QtLumora *pWidget);

    // The shown widgets whose scales follow their frame times: they share
    // the frame interval.
    static int shownWidgets();

private:
    void adjust(double millisecondsPerFrame);

    QtLumora *m_pWidget;
    bool m_bSoftware;
    FrameScale m_scale;
};
