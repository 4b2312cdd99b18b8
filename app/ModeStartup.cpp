#include "app/ModeStartup.h"

#include "dialogs/QtDialogSetting.h"
#include "windows/MainWindow.h"
#include "windows/Preview.h"

#include <QGuiApplication>

void ModeStartup::startRunMode(QVector<QSharedPointer<MainWindow>> &windows)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    windows.resize(screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        QSharedPointer<MainWindow> pWindow(new MainWindow);
        pWindow->placeOn(screens.at(i));
        windows[i] = pWindow;
    }
    for (const QSharedPointer<MainWindow> &pWindow : qAsConst(windows))
        pWindow->showFullScreen();
}

void ModeStartup::startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow)
{
    pPreview.reset(new Preview(hostWindow));
    pPreview->show();
}

void ModeStartup::startSettingsMode(QScopedPointer<QtDialogSetting> &pDialogSetting)
{
    pDialogSetting.reset(new QtDialogSetting(nullptr));
    pDialogSetting->show();
}
