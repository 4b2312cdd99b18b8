#pragma once

#include <QLabel>

class QtLumora;

// Frames per second, milliseconds per frame, the renderer and the
// scale in use, as the widget's session measures them, in light text on a
// dark box in the lower left corner of an animation widget.
class QtFrameRateOverlay : public QLabel
{
    Q_OBJECT

public:
    // bScaleChosen: the program chose the scale, nobody gave it.
    QtFrameRateOverlay(QtLumora *pWidget, const QString &renderer, bool bScaleChosen);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void showMeasurement(double framesPerSecond, double millisecondsPerFrame);
    void placeInCorner();

    QtLumora *m_pWidget;
    QString m_sRenderer;
    bool m_bScaleChosen;
};
