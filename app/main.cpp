#include "app/ModeSwitch.h"
#include "app/QtApplication.h"
#include "windows/MainWindow.h"
#include "windows/Preview.h"

#include <QGuiApplication>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

namespace {

// One window per screen, every one placed before any is shown.
void startRunMode(QVector<QSharedPointer<MainWindow>> &windows)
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

void startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow)
{
    pPreview.reset(new Preview(hostWindow));
    pPreview->show();
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared in this order and destroyed in the reverse one: the windows
    // first, then the settings dialog (which saves the setting through the
    // still living application object), the preview, the arguments, and the
    // application object last.
    QtApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    QScopedPointer<Preview> pPreview;
    QVector<QSharedPointer<MainWindow>> windows;

    const ModeSwitch modeSwitch = ModeSwitch::fromArguments(arguments);
    switch (modeSwitch.mode) {
    case ModeSwitch::Mode::Run:
        startRunMode(windows);
        break;
    case ModeSwitch::Mode::Preview:
        startPreviewMode(pPreview, modeSwitch.hostWindow);
        break;
    case ModeSwitch::Mode::Settings:
        // Nothing to show yet.
        return 0;
    }
    return application.exec();
}
