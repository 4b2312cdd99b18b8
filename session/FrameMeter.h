#pragma once

#include <QElapsedTimer>
#include <QObject>

// How many frames reach the screen each second, and how long each took its
// host from the start of its drawing until it was shown (drawing, composing
// and swapping: a software renderer does most of its work in the last two).
// It counts only when told of a frame: nothing wakes while nothing is drawn.
class FrameMeter : public QObject
{
    Q_OBJECT

public:
    explicit FrameMeter(QObject *pParent);

    void frameShown(qint64 busyNanoseconds);

signals:
    // About twice a second while frames come.
    void measured(double framesPerSecond, double millisecondsPerFrame);

private:
    QElapsedTimer m_period;
    int m_iFrames;
    qint64 m_iBusyNanoseconds;
};
