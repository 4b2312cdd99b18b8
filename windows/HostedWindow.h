#pragma once

#include "animation/QtLumora.h"

#include <QScopedPointer>

class QTimer;

// The animation drawn into another program's window, the host's: filling
// that window as large as it was when this one was made. Once a second it
// looks whether the host's window still exists and closes itself when it is
// gone. Input has no effect on it. The preview lives in such a window, and
// the hack in the one it is given (XScreenSaver's, or the root window).
class HostedWindow : public QtLumora
{
    Q_OBJECT

public:
    explicit HostedWindow(WId hParent, QWidget *pParent = nullptr);
    ~HostedWindow() override;

protected:
    void showEvent(QShowEvent *pEvent) override;

private:
    WId m_hParent;
    QScopedPointer<QTimer> m_pTimer;
};
