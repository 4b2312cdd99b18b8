#pragma once

#include "core/SettingValues.h"

#include <QString>
#include <QStringList>
#include <qwindowdefs.h>

// The command line of the XScreenSaver hack, in XScreenSaver's conventions:
//   --root            draw into $XSCREENSAVER_WINDOW, else the root window
//   --window-id ID    draw into the window ID (decimal or 0x hexadecimal)
//   --window          draw into a window of our own (the default)
//   --display NAME    the X display to use
//   the settings the table offers the hack (--delay, --scale, --fps, ...)
//   --layer-shell     draw on the background layer of every Wayland output
//   --output NAME     with --layer-shell: on the output NAME only
//   --renderer NAME   a renderer of RendererTable (default: $LUMORA_RENDERER, else
//                     the program's choice, or the next one that runs here)
//   --help, -h        print the usage and end
//   --version         print the program's name and version and end
// Each option may also be written with a single dash.
struct HackOptions
{
    enum class Target { OwnWindow, GivenWindow, RootWindow, LayerShell };
    // Whether to run the animation or only to answer a question; the first
    // question ends the command line.
    enum class Request { Run, Help, Version };

    Request request = Request::Run;
    Target target = Target::OwnWindow;
    WId window = 0;          // with GivenWindow
    QString display;         // empty: $DISPLAY
    // The table's settings as given; --scale unset: the program chooses.
    SettingValues settings;
    QString output;          // with LayerShell; empty: every output
    QString renderer;        // empty: $LUMORA_RENDERER or the program's choice
    QString error;           // non-empty when the command line is not valid

    bool isValid() const { return error.isEmpty(); }

    // arguments as main receives them, program name first; screenSaverWindow
    // is the value of $XSCREENSAVER_WINDOW (null when unset).
    static HackOptions parse(const QStringList &arguments, const QString &screenSaverWindow);
    static QString usage(const QString &program);
};
