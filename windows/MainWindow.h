#pragma once

#include "animation/QtLumora.h"

#include <QPointer>
#include <QScreen>

// The run-mode window: the animation full screen and on top of everything,
// with the pointer hidden. A key, a click or more than ten moves of the
// mouse end the program, unless the user has chosen to close the windows by
// hand.
class MainWindow : public QtLumora
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *pParent = nullptr);
    ~MainWindow() override;

    // Puts the window, not yet shown, on pScreen, covering it, and keeps it
    // covering the screen when the screen's geometry changes or something
    // else moves the window out of it.
    void placeOn(QScreen *pScreen);

protected:
    void moveEvent(QMoveEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    void quitUnlessManualClose();
    void returnToScreenLater();

    int m_iMouseMoveCount;
    QPointer<QScreen> m_pScreen;
};
