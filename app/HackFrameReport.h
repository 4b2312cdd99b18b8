#pragma once

#include <QElapsedTimer>
#include <QObject>

class QtLumora;

// The frame-rate overlay's figures also on standard error, every few seconds,
// with the screen they are measured on: a runner's log keeps them, and the
// outputs of one process can be compared. A scale chosen while the hack runs
// says how many surfaces share the frame interval it is chosen for.
class HackFrameReport : public QObject
{
    Q_OBJECT

public:
    // A child of pWindow, reporting its session's measurements.
    HackFrameReport(QtLumora *pWindow, bool bAutomaticScale);

private:
    void report(double fps, double ms);

    QtLumora *m_pWindow;
    bool m_bAutomaticScale;
    QElapsedTimer m_lastReport;
};
