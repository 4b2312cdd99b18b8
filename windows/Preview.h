#pragma once

#include "windows/HostedWindow.h"

// The preview-mode window: the animation inside the window of the host that
// shows the preview (see HostedWindow).
class Preview : public HostedWindow
{
    Q_OBJECT

public:
    explicit Preview(WId hParent, QWidget *pParent = nullptr);
};
