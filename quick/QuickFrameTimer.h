#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QQuickWindow;

// How long each frame of a Qt Quick window takes, from the start of its
// synchronizing until the frame has ended (drawing, composing and swapping:
// a software renderer does most of its work in the last two). Measured on
// the scene graph's thread and told on this one, frame by frame.
class QuickFrameTimer : public QObject
{
    Q_OBJECT

public:
    explicit QuickFrameTimer(QObject *pParent);

    void setWindow(QQuickWindow *pWindow);

signals:
    void frameTimed(qint64 busyNanoseconds);

private:
    void frameStarted();
    void frameEnded();

    QPointer<QQuickWindow> m_pWindow;
    // The scene graph's thread's own.
    QElapsedTimer m_frame;
};
