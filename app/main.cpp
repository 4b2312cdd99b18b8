#include "app/ModeStartup.h"
#include "app/ModeSwitch.h"
#include "app/RunModeScreens.h"
#include "core/ProgramMessage.h"
#include "core/QtApplication.h"
#include "dialogs/QtDialogSetting.h"
#include "platform/DisplayState.h"
#include "platform/TerminationSignals.h"
#include "opengl/RendererChoice.h"
#include "windows/Preview.h"

#include <QScopedPointer>
#include <QStringList>

int main(int argc, char *argv[])
{
    // Without a display Qt would abort with a core dump, whatever the mode.
    const QString missingDisplay = DisplayState::missing();
    if (!missingDisplay.isEmpty()) {
        ProgramMessage::say(QString::fromLocal8Bit(argv[0]), missingDisplay);
        return 1;
    }
    // Declared in this order and destroyed in the reverse one: run mode's
    // windows go with its following of the screens, then the settings dialog
    // (which saves the setting through the still living application object),
    // the preview, the arguments, and the application object last.
    QtApplication application(argc, argv);
    DisplayState::endProgramWhenLost();
    RendererChoice::choose(RendererChoice::standard);
    QStringList arguments = QCoreApplication::arguments();
    QScopedPointer<Preview> pPreview;
    QScopedPointer<QtDialogSetting> pDialogSetting;
    QScopedPointer<RunModeScreens> pRunModeScreens;

    const ModeSwitch modeSwitch = ModeSwitch::fromArguments(arguments);
    // Only the settings dialog saves anything when it closes: the setting.
    const bool bSavesOnClose = modeSwitch.mode == ModeSwitch::Mode::Settings;
    TerminationSignals::quitEventLoopOnTermination([bSavesOnClose, &application] {
        if (bSavesOnClose)
            application.saveSettings();
    });
    switch (modeSwitch.mode) {
    case ModeSwitch::Mode::Run:
        ModeStartup::startRunMode(pRunModeScreens);
        break;
    case ModeSwitch::Mode::Preview:
        ModeStartup::startPreviewMode(pPreview, modeSwitch.hostWindow);
        break;
    case ModeSwitch::Mode::Settings:
        ModeStartup::startSettingsMode(pDialogSetting);
        break;
    }
    return application.exec();
}
