#pragma once

#include "animation/QtLumora.h"

#include <QScopedPointer>

class QTimer;

// The preview-mode window: the animation inside a window of the host that
// shows it, filling that window as large as it was when the preview was made.
// Once a second the preview looks whether the host's window still exists and
// closes itself when it is gone. Input has no effect on it.
class Preview : public QtLumora
{
    Q_OBJECT

public:
    explicit Preview(WId hParent, QWidget *pParent = nullptr);
    ~Preview() override;

protected:
    void showEvent(QShowEvent *pEvent) override;

private:
    WId m_hParent;
    QScopedPointer<QTimer> m_pTimer;
};
