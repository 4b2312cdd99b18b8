#pragma once

#include <QObject>

class ScreenWindows;

// Run mode's windows in step with the screens: a full-screen window on every
// screen at start, on every screen plugged in later, and none left behind
// for a screen unplugged, as Qt reports them (with a MonitorWatch where the
// system may not tell Qt). The windows go with it.
class RunModeScreens : public QObject
{
    Q_OBJECT

public:
    RunModeScreens();
    ~RunModeScreens() override;

    // The start-up: a window for every screen, each placed on its screen
    // before any is shown.
    void coverEveryScreen();

private:
    ScreenWindows *m_pWindows;
};
