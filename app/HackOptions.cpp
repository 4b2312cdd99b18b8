#include "app/HackOptions.h"

#include "animation/RendererChoice.h"
#include "picture/FrameScale.h"

#include <type_traits>

namespace {

// "--name" and "-name" are the same option.
QString optionName(const QString &argument)
{
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    return QString();
}

// A window id in decimal or with a 0x prefix in hexadecimal; 0 is no window.
WId parseWindowId(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    quint64 value = 0;
    if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toULongLong(ok, 16);
    else
        value = trimmed.toULongLong(ok, 10);
    if (*ok && (value == 0 || value > 0xffffffffu))
        *ok = false;
    return static_cast<WId>(value);
}

const int maximumDelayMicroseconds = 1000000;

// The value of option name, which must lie in [low, high]; sets error when
// it is missing, not a number or out of range.
template<typename Number>
Number parseNumber(const QStringList &arguments, int *pIndex, const QString &name, Number low, Number high,
                   QString *pError)
{
    if (*pIndex + 1 >= arguments.size()) {
        *pError = QStringLiteral("--%1 needs a value").arg(name);
        return low;
    }
    const QString text = arguments.at(++*pIndex);
    bool ok = false;
    const Number value = std::is_integral<Number>::value ? Number(text.toInt(&ok)) : Number(text.toDouble(&ok));
    // Written so that a NaN is out of range too.
    if (!ok || !(value >= low && value <= high))
        *pError = QStringLiteral("--%1 must be a number from %2 to %3: %4").arg(name).arg(low).arg(high).arg(text);
    return value;
}

} // namespace

HackOptions HackOptions::parse(const QStringList &arguments, const QString &screenSaverWindow)
{
    HackOptions options;
    for (int i = 1; i < arguments.size() && options.isValid(); ++i) {
        const QString name = optionName(arguments.at(i));
        const bool hasValue = i + 1 < arguments.size();
        if (name == QLatin1String("root")) {
            options.target = Target::RootWindow;
            options.window = 0;
            bool ok = false;
            if (!screenSaverWindow.isEmpty()) {
                const WId window = parseWindowId(screenSaverWindow, &ok);
                if (!ok) {
                    options.error = QStringLiteral("XSCREENSAVER_WINDOW is not a window id: %1").arg(screenSaverWindow);
                } else {
                    options.target = Target::GivenWindow;
                    options.window = window;
                }
            }
        } else if (name == QLatin1String("window")) {
            options.target = Target::OwnWindow;
            options.window = 0;
        } else if (name == QLatin1String("window-id")) {
            bool ok = false;
            const WId window = hasValue ? parseWindowId(arguments.at(++i), &ok) : 0;
            if (!ok) {
                options.error = hasValue ? QStringLiteral("not a window id: %1").arg(arguments.at(i))
                                         : QStringLiteral("--window-id needs a window id");
            } else {
                options.target = Target::GivenWindow;
                options.window = window;
            }
        } else if (name == QLatin1String("display")) {
            if (hasValue && !arguments.at(i + 1).isEmpty())
                options.display = arguments.at(++i);
            else
                options.error = QStringLiteral("--display needs a display name");
        } else if (name == QLatin1String("delay")) {
            options.delayMicroseconds = parseNumber(arguments, &i, name, 0, maximumDelayMicroseconds, &options.error);
        } else if (name == QLatin1String("scale")) {
            options.scale = parseNumber(arguments, &i, name, FrameScale::minimum, FrameScale::maximum, &options.error);
        } else if (name == QLatin1String("fps")) {
            options.showFrameRate = true;
        } else if (name == QLatin1String("no-battery-saver")) {
            options.batterySaver = false;
        } else if (name == QLatin1String("layer-shell")) {
            options.target = Target::LayerShell;
            options.window = 0;
        } else if (name == QLatin1String("output")) {
            if (hasValue && !arguments.at(i + 1).isEmpty())
                options.output = arguments.at(++i);
            else
                options.error = QStringLiteral("--output needs an output name");
        } else if (name == QLatin1String("renderer")) {
            RendererChoice::Renderer renderer;
            if (hasValue && RendererChoice::fromName(arguments.at(i + 1), renderer))
                options.renderer = arguments.at(++i);
            else
                options.error = QStringLiteral("--renderer needs shader, table or cpu");
        } else {
            options.error = QStringLiteral("unknown option: %1").arg(arguments.at(i));
        }
    }
    if (options.isValid() && !options.output.isEmpty() && options.target != Target::LayerShell)
        options.error = QStringLiteral("--output goes with --layer-shell");
    return options;
}

QString HackOptions::usage(const QString &program)
{
    return QStringLiteral(
               "Usage: %1 [--root | --window | --window-id ID] [--display NAME]\n"
               "       [--delay MICROSECONDS] [--scale FRACTION] [--fps] [--no-battery-saver]\n"
               "       [--renderer NAME]\n"
               "       %1 --layer-shell [--output NAME] [--delay ...] [--scale ...] [--fps]\n"
               "       [--no-battery-saver] [--renderer NAME]\n"
               "  --root          draw into $XSCREENSAVER_WINDOW, else the root window\n"
               "  --window        draw into a window of its own (the default)\n"
               "  --window-id ID  draw into the window ID (decimal or 0x hexadecimal)\n"
               "  --display NAME  the X display to use\n"
               "  --delay MICROSECONDS\n"
               "                  time between frames, 0 to 1000000 (default 25000;\n"
               "                  0: as fast as the display allows)\n"
               "  --scale FRACTION\n"
               "                  draw at this fraction of the window's resolution,\n"
               "                  0.1 to 1, and stretch it (default 1; chosen by frame\n"
               "                  time on software OpenGL)\n"
               "  --fps           show frames per second, frame time, renderer and scale\n"
               "                  (and every 5 s on standard error)\n"
               "  --no-battery-saver\n"
               "                  keep the frame rate on battery power (by default the\n"
               "                  time between frames doubles while on battery)\n"
               "  --layer-shell   draw on the background layer of every Wayland output\n"
               "  --output NAME   with --layer-shell: on the output NAME only (default:\n"
               "                  $SWAYLOCK_PLUGIN_OUTPUT_NAME, else every output)\n"
               "  --renderer NAME shader: the particle shader for every pixel; table: the\n"
               "                  same picture, the particles worked out once per frame;\n"
               "                  cpu: drawn by the processor, without OpenGL (default:\n"
               "                  $LUMORA_RENDERER, else table, or cpu without OpenGL 2)\n"
               "Options may also be written with a single dash.\n")
        .arg(program);
}
