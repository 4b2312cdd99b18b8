// lumora-xscreensaver: the animation as an XScreenSaver hack. XScreenSaver
// starts it with --root and its own window in $XSCREENSAVER_WINDOW, and ends
// it with SIGTERM. On Wayland, --layer-shell puts it behind everything on
// each output, for live-wallpaper runners and lockers such as
// swaylock-plugin (which names the output in $SWAYLOCK_PLUGIN_OUTPUT_NAME).

#include "app/HackEnvironment.h"
#include "app/HackLayerShell.h"
#include "app/HackOptions.h"
#include "app/HackTarget.h"
#include "app/HackWiring.h"
#include "core/ProgramMessage.h"
#include "core/QtApplication.h"
#include "platform/DisplayState.h"
#include "platform/TerminationSignals.h"
#include "opengl/RendererChoice.h"
#include "animation/QtLumora.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

const int noDisplayStatus = 1;
// A command line that is not valid, or that this session cannot follow.
const int refusedStatus = 2;

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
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

// A command line that is not valid: what is wrong and the usage, on
// standard error.
int refuse(const HackOptions &options, const QString &programPath, const QString &program)
{
    ProgramMessage::say(programPath, options.error);
    std::fputs(qPrintable(HackOptions::usage(program)), stderr);
    return refusedStatus;
}

int runInOneWindow(QtApplication &application, const HackOptions &options, const HackWiring &wiring)
{
    const std::unique_ptr<QtLumora> pWindow(HackTarget::makeWindow(options));
    wiring.wire(pWindow.get());
    pWindow->show();
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = argumentList(argc, argv);
    const QString programPath = arguments.value(0);
    const QString program = QFileInfo(programPath).fileName();
    const HackOptions options = HackOptions::parse(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    if (!options.isValid())
        return refuse(options, programPath, program);
    if (options.request != HackOptions::Request::Run)
        return answer(options.request, program);
    const bool onLayers = options.target == HackOptions::Target::LayerShell;
    if (onLayers && !HackLayerShell::prepare(programPath))
        return refusedStatus;
    if (!onLayers && !HackEnvironment::useXDisplay(options, programPath))
        return noDisplayStatus;

    // Qt sees only the program name: every option has been read above.
    int qtArgc = 1;
    QtApplication application(qtArgc, argv);
    DisplayState::endProgramWhenLost();
    TerminationSignals::quitEventLoopOnTermination();
    RendererChoice::choose(RendererChoice::standard, options.renderer);
    const HackWiring wiring(options);
    if (!onLayers)
        return runInOneWindow(application, options, wiring);
    HackLayerShell layerShell(options, programPath);
    if (!layerShell.start([wiring](QtLumora *pWindow) { wiring.wire(pWindow); }))
        return refusedStatus;
    return application.exec();
}
