#pragma once

#include <QScopedPointer>
#include <qwindowdefs.h>

class Preview;
class QtDialogSetting;
class RunModeScreens;

// What each mode does before the event loop runs. The callers own the
// windows: each start-up fills the owner it is given and shows the windows.
namespace ModeStartup {

// One full-screen window per screen, every one placed on its screen before
// any is shown; pScreens owns them and keeps a window on every screen as
// screens come and go.
void startRunMode(QScopedPointer<RunModeScreens> &pScreens);

// The animation inside the host's window.
void startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow);

// The settings dialog, modeless.
void startSettingsMode(QScopedPointer<QtDialogSetting> &pDialogSetting);

} // namespace ModeStartup
