/*
 * Picks the window class from the parsed target; runInOneWindow owns the result, wires it, then
 * shows it.
 */
#include "app/HackTarget.h"

#include "app/HackOptions.h"
#include "platform/HostWindow.h"
#include "windows/HackWindow.h"
#include "windows/HostedWindow.h"

QtLumora *HackTarget::makeWindow(const HackOptions &options)
{
    switch (options.target) {
    case HackOptions::Target::GivenWindow:
        return new HostedWindow(options.window);
    case HackOptions::Target::RootWindow:
        return new HostedWindow(HostWindow::desktop());
    case HackOptions::Target::OwnWindow:
    case HackOptions::Target::LayerShell: // windows of their own, one per output
        break;
    }
    // Outside the switch, which has no default, so compilers can warn when a new target is not
    // handled.
    return new HackWindow(HackWindow::Placement::OwnWindow);
}
