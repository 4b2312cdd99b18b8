#pragma once

#include <QElapsedTimer>
#include <QObject>

class QtLumora;

// Watches the frames of an animation widget: how many reach the screen each
// second, and how long each takes from the start of its painting until Qt
// has put it on the screen (drawing, composing and swapping: a software
// renderer does most of its work in the last two).
class QtFrameMeter : public QObject
{
    Q_OBJECT

public:
    explicit QtFrameMeter(QtLumora *pWidget);

signals:
    // About twice a second while frames are drawn.
    void measured(double framesPerSecond, double millisecondsPerFrame);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void frameSwapped();

    QElapsedTimer m_period;
    QElapsedTimer m_frame;
    int m_iFrames;
    qint64 m_iBusyNanoseconds;
};
