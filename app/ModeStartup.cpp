#include "app/ModeStartup.h"

#include "app/RunModeScreens.h"
#include "dialogs/QtDialogSetting.h"
#include "windows/Preview.h"

void ModeStartup::startRunMode(QVector<QSharedPointer<MainWindow>> &windows, QScopedPointer<RunModeScreens> &pScreens)
{
    pScreens.reset(new RunModeScreens(windows));
    pScreens->coverEveryScreen();
}

void ModeStartup::startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow)
{
    pPreview.reset(new Preview(hostWindow));
    pPreview->followFrameTimeOnSoftware();
    pPreview->show();
}

void ModeStartup::startSettingsMode(QScopedPointer<QtDialogSetting> &pDialogSetting)
{
    pDialogSetting.reset(new QtDialogSetting(nullptr));
    pDialogSetting->animation()->followFrameTimeOnSoftware();
    pDialogSetting->show();
}
