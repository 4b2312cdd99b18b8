#include "app/ModeStartup.h"

#include "dialogs/QtDialogSetting.h"
#include "render/FrameScale.h"
#include "render/OpenGLRenderer.h"
#include "render/QtAutoFrameScale.h"
#include "render/QtFrameMeter.h"
#include "windows/MainWindow.h"
#include "windows/Preview.h"

#include <QGuiApplication>

namespace {

// On software OpenGL every pixel costs the processor: the scale follows the
// frame time so that frames keep up. A GPU draws at full resolution.
void scaleOnSoftwareOpenGL(QtLumora *pWidget)
{
    static const QString renderer = OpenGLRenderer::name();
    if (FrameScale::isSoftwareRenderer(renderer))
        new QtAutoFrameScale(pWidget, new QtFrameMeter(pWidget), renderer);
}

} // namespace

void ModeStartup::startRunMode(QVector<QSharedPointer<MainWindow>> &windows)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    windows.resize(screens.size());
    for (int i = 0; i < screens.size(); ++i) {
        QSharedPointer<MainWindow> pWindow(new MainWindow);
        pWindow->placeOn(screens.at(i));
        scaleOnSoftwareOpenGL(pWindow.data());
        windows[i] = pWindow;
    }
    for (const QSharedPointer<MainWindow> &pWindow : qAsConst(windows))
        pWindow->showFullScreen();
}

void ModeStartup::startPreviewMode(QScopedPointer<Preview> &pPreview, WId hostWindow)
{
    pPreview.reset(new Preview(hostWindow));
    scaleOnSoftwareOpenGL(pPreview.data());
    pPreview->show();
}

void ModeStartup::startSettingsMode(QScopedPointer<QtDialogSetting> &pDialogSetting)
{
    pDialogSetting.reset(new QtDialogSetting(nullptr));
    scaleOnSoftwareOpenGL(pDialogSetting->findChild<QtLumora *>());
    pDialogSetting->show();
}
