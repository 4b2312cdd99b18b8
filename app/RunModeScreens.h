#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QVector>

class MainWindow;
class QScreen;

// Run mode's windows in step with the screens: a full-screen window on every
// screen at start, on every screen plugged in later, and none left behind
// for a screen unplugged, as Qt reports them (with a MonitorWatch where the
// system may not tell Qt). The windows' only owner stays the list it is given.
class RunModeScreens : public QObject
{
    Q_OBJECT

public:
    explicit RunModeScreens(QVector<QSharedPointer<MainWindow>> &windows);
    ~RunModeScreens() override;

    // The start-up: a window for every screen, each placed on its screen
    // before any is shown.
    void coverEveryScreen();

private:
    void coverNewScreen(QScreen *pScreen);
    void dropWindowsOf(QScreen *pScreen);
    void addPlacedWindow(QScreen *pScreen);

    QVector<QSharedPointer<MainWindow>> &m_windows;
};
