#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QScreen;
class QWidget;

// A window on every screen as screens come and go: one is made for each
// screen there is and for each screen that comes, and goes with its screen.
// A window belongs to the screen it was made for, wherever Qt moves it (Qt
// moves a screen's windows to another one when the screen goes). The windows
// are the follower's own; one that deletes itself (a closed window with
// Qt::WA_DeleteOnClose) leaves its screen bare.
class ScreenWindows : public QObject
{
    Q_OBJECT

public:
    // The window for a screen, placed on it and not yet shown; null for a
    // screen to leave bare.
    using MakeWindow = std::function<QWidget *(QScreen *)>;
    // How a window made is shown, such as QWidget::show.
    using ShowWindow = std::function<void(QWidget *)>;

    ScreenWindows(MakeWindow makeWindow, ShowWindow showWindow, QObject *pParent = nullptr);
    ~ScreenWindows() override;

    // The start-up: a window for every screen there is, each made before any
    // is shown; false if every screen is left bare.
    bool coverPresentScreens();

private:
    QWidget *make(QScreen *pScreen);
    void cover(QScreen *pScreen);
    void uncover(QScreen *pScreen);

    MakeWindow m_makeWindow;
    ShowWindow m_showWindow;
    QHash<QScreen *, QPointer<QWidget>> m_windows;
};
