/*
 * Builds the window or windows of the mode main has chosen and leaves them in main's scoped
 * pointers, so they outlive the event loop that main runs next.
 */
#include "app/ModeStartup.h"

#include "app/RunModeScreens.h"
#include "app/StoredChoices.h"
#include "dialogs/QtDialogSetting.h"
#include "windows/Preview.h"

void ModeStartup::startRunMode(QScopedPointer<RunModeScreens> &pScreens)
{
    pScreens.reset(new RunModeScreens);
    pScreens->coverEveryScreen();
}

void ModeStartup::startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow)
{
    pPreview.reset(new Preview(hostWindow));
    // Set before show(), so the preview appears with the stored choices.
    pPreview->session().setChoices(StoredChoices::read());
    pPreview->followFrameTimeOnSoftware();
    pPreview->show();
}

void ModeStartup::startSettingsMode(QScopedPointer<QtDialogSetting> &pDialogSetting)
{
    // No parent widget: the scoped pointer is the dialog's owner.
    pDialogSetting.reset(new QtDialogSetting(nullptr));
    pDialogSetting->animation()->followFrameTimeOnSoftware();
    pDialogSetting->show();
}
