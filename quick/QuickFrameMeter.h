#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>

class QQuickWindow;

// How long a Qt Quick window's frames take, from the start of their
// synchronizing until the frame has ended (drawing, composing and swapping:
// a software renderer does most of its work in the last two). Measured on
// the scene graph's thread, told on this one about twice a second while
// frames come.
class QuickFrameMeter : public QObject
{
    Q_OBJECT

public:
    explicit QuickFrameMeter(QObject *pParent);

    void setWindow(QQuickWindow *pWindow);

signals:
    void measured(double millisecondsPerFrame);

private:
    void frameStarted();
    void frameEnded();
    void report();

    QPointer<QQuickWindow> m_pWindow;
    QTimer m_reportTimer;
    // The scene graph's thread's own.
    QElapsedTimer m_frame;
    std::atomic<qint64> m_busyNanoseconds;
    std::atomic<int> m_frames;
};
