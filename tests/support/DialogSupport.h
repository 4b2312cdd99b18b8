#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>

// Runs the action on the next modal dialog of the given class to come up,
// from inside that dialog's own event loop.
template <class Dialog>
void onNextModal(const std::function<void(Dialog *)> &action)
{
    QTimer::singleShot(0, [action] {
        if (auto *modal = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            action(modal);
        else
            onNextModal<Dialog>(action);
    });
}

// Stands in for the desktop's browser: records the https addresses the
// program asks it to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);
};
