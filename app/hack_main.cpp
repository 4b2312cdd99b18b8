// lumora-xscreensaver: the animation as an XScreenSaver hack. XScreenSaver
// starts it with --root and its own window in $XSCREENSAVER_WINDOW, and ends
// it with SIGTERM. On Wayland, --layer-shell puts it behind everything on
// each output, for live-wallpaper runners and lockers such as
// swaylock-plugin (which names the output in $SWAYLOCK_PLUGIN_OUTPUT_NAME).

#include "app/HackOptions.h"
#include "core/ProgramMessage.h"
#include "core/QtApplication.h"
#include "platform/DisplayState.h"
#include "platform/HostWindow.h"
#include "platform/LayerShell.h"
#include "platform/TerminationSignals.h"
#include "opengl/RendererChoice.h"
#include "framerate/QtAutoFrameScale.h"
#include "framerate/QtFrameMeter.h"
#include "framerate/QtFrameRateOverlay.h"
#include "animation/QtLumora.h"
#include "windows/HackWindow.h"
#include "windows/LayerWindows.h"
#include "windows/Preview.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QtLumora *createWindow(const HackOptions &options)
{
    switch (options.target) {
    case HackOptions::Target::GivenWindow:
        return new Preview(options.window);
    case HackOptions::Target::RootWindow:
        return new Preview(HostWindow::desktop());
    case HackOptions::Target::OwnWindow:
    case HackOptions::Target::LayerShell: // windows of their own, one per output
        break;
    }
    return new HackWindow(HackWindow::Placement::OwnWindow);
}

// The overlay's figures also go to standard error every few seconds, with the
// screen they are measured on: a runner's log keeps them, and the outputs of
// one process can be compared. A scale chosen while the hack runs says how
// many surfaces share the frame interval it is chosen for.
void reportFrameRate(QtLumora *pWindow, QtFrameMeter *pMeter, bool bAutomaticScale)
{
    const auto pLastReport = std::make_shared<QElapsedTimer>();
    QObject::connect(pMeter, &QtFrameMeter::measured, pWindow,
                     [pWindow, pLastReport, bAutomaticScale](double fps, double ms) {
                         if (pLastReport->isValid() && pLastReport->elapsed() < 5000)
                             return;
                         pLastReport->start();
                         const QString sharing =
                             bAutomaticScale
                                 ? QStringLiteral(" (surfaces sharing the interval: %1)").arg(QtAutoFrameScale::shownWidgets())
                                 : QString();
                         ProgramMessage::say(QStringLiteral("%1: %2 fps, %3 ms per frame, scale %4%5")
                                                 .arg(pWindow->screen()->name())
                                                 .arg(fps, 0, 'f', 1)
                                                 .arg(ms, 0, 'f', 1)
                                                 .arg(pWindow->frameScale(), 0, 'f', 2)
                                                 .arg(sharing));
                     });
}

// The frame interval and the scale; the scale is chosen by the frame time
// when none was given. The overlay, if asked for, shows what came of them.
void configure(QtLumora *pWindow, const HackOptions &options)
{
    pWindow->setFrameInterval((options.delayMicroseconds + 999) / 1000);
    pWindow->setBatterySaver(options.batterySaver);
    if (options.scale)
        pWindow->setFrameScale(*options.scale);
    if (options.scale && !options.showFrameRate)
        return;
    auto *pMeter = new QtFrameMeter(pWindow);
    if (!options.scale)
        new QtAutoFrameScale(pWindow, pMeter, RendererChoice::isSoftware());
    if (options.showFrameRate) {
        new QtFrameRateOverlay(pWindow, pMeter, RendererChoice::description(), !options.scale);
        reportFrameRate(pWindow, pMeter, !options.scale);
    }
}

// --help and --version: the answer on standard output.
int answer(HackOptions::Request request, const QString &program)
{
    const QString text = request == HackOptions::Request::Help
                             ? HackOptions::usage(program)
                             : QStringLiteral("%1 %2\n").arg(program, QStringLiteral(LUMORA_VERSION));
    std::fputs(qPrintable(text), stdout);
    return 0;
}

int fail(const QStringList &arguments, const QString &message)
{
    ProgramMessage::say(arguments.value(0), message);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = argumentList(argc, argv);
    const HackOptions options = HackOptions::parse(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    const QString program = QFileInfo(arguments.value(0)).fileName();
    if (!options.isValid()) {
        ProgramMessage::say(arguments.value(0), options.error);
        std::fputs(qPrintable(HackOptions::usage(program)), stderr);
        return 2;
    }
    if (options.request != HackOptions::Request::Run)
        return answer(options.request, program);
    const bool onLayers = options.target == HackOptions::Target::LayerShell;
    if (onLayers) {
        const QString missing = LayerShell::prepare();
        if (!missing.isEmpty())
            return fail(arguments, QStringLiteral("--layer-shell: %1").arg(missing));
    } else {
        // The windows XScreenSaver hands out are X windows.
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (!options.display.isEmpty())
            qputenv("DISPLAY", options.display.toLocal8Bit());
        // Without a display Qt would abort with a core dump, which
        // XScreenSaver reports as a crash.
        if (!DisplayState::isReachable()) {
            const QString display = qEnvironmentVariable("DISPLAY");
            ProgramMessage::say(arguments.value(0), QStringLiteral("cannot open display %1")
                                                        .arg(display.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : display));
            return 1;
        }
    }

    // Qt sees only the program name: every option has been read above.
    int qtArgc = 1;
    QtApplication application(qtArgc, argv);
    DisplayState::endProgramWhenLost();
    TerminationSignals::quitEventLoopOnTermination();
    RendererChoice::choose(RendererChoice::standard, options.renderer);
    if (!onLayers) {
        const std::unique_ptr<QtLumora> pWindow(createWindow(options));
        configure(pWindow.get(), options);
        pWindow->show();
        return application.exec();
    }

    const QString lacking = LayerShell::compositorLacks();
    if (!lacking.isEmpty())
        return fail(arguments, QStringLiteral("--layer-shell: %1").arg(lacking));
    const QString output = options.output.isEmpty() ? qEnvironmentVariable("SWAYLOCK_PLUGIN_OUTPUT_NAME")
                                                    : options.output;
    // Like a wallpaper, the hack waits for outputs while there is none (a
    // monitor that leaves when it sleeps comes back when it wakes).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    LayerWindows layerWindows(output, [options](QtLumora *pWindow) { configure(pWindow, options); });
    if (!layerWindows.coverPresentOutputs() && !output.isEmpty())
        ProgramMessage::say(arguments.value(0), QStringLiteral("--layer-shell: no Wayland output named %1 yet; waiting for it").arg(output));
    return application.exec();
}
