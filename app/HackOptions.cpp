#include "app/HackOptions.h"

#include "opengl/RendererChoice.h"
#include "opengl/RendererTable.h"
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

// The value of an option, which must be a number in [low, high]; sets error
// when it is not.
template<typename Number>
Number parseNumber(const QString &name, const QString &text, Number low, Number high, QString *pError)
{
    bool ok = false;
    const Number value = std::is_integral<Number>::value ? Number(text.toInt(&ok)) : Number(text.toDouble(&ok));
    // Written so that a NaN is out of range too.
    if (!ok || !(value >= low && value <= high))
        *pError = QStringLiteral("--%1 must be a number from %2 to %3: %4").arg(name).arg(low).arg(high).arg(text);
    return value;
}

void setGivenWindow(HackOptions &options, const QString &text, const QString &error)
{
    bool ok = false;
    const WId window = parseWindowId(text, &ok);
    if (!ok) {
        options.error = error;
        return;
    }
    options.target = HackOptions::Target::GivenWindow;
    options.window = window;
}

void setTarget(HackOptions &options, HackOptions::Target target)
{
    options.target = target;
    options.window = 0;
}

void askForHelp(HackOptions &options, const QString &, const QString &)
{
    options.request = HackOptions::Request::Help;
}

// What an option does with its value (empty for an option without one) and
// with $XSCREENSAVER_WINDOW.
using Apply = void (*)(HackOptions &options, const QString &value, const QString &screenSaverWindow);

struct Option
{
    const char *name;
    // What an option that takes a value says when it has none; null for an
    // option without a value.
    const char *missingValue;
    Apply apply;
};

const Option options[] = {
    {"help", nullptr, askForHelp},
    {"h", nullptr, askForHelp},
    {"version", nullptr,
     [](HackOptions &options, const QString &, const QString &) { options.request = HackOptions::Request::Version; }},
    {"root", nullptr,
     [](HackOptions &options, const QString &, const QString &screenSaverWindow) {
         setTarget(options, HackOptions::Target::RootWindow);
         if (!screenSaverWindow.isEmpty())
             setGivenWindow(options, screenSaverWindow,
                            QStringLiteral("XSCREENSAVER_WINDOW is not a window id: %1").arg(screenSaverWindow));
     }},
    {"window", nullptr,
     [](HackOptions &options, const QString &, const QString &) { setTarget(options, HackOptions::Target::OwnWindow); }},
    {"window-id", "--window-id needs a window id",
     [](HackOptions &options, const QString &value, const QString &) {
         setGivenWindow(options, value, QStringLiteral("not a window id: %1").arg(value));
     }},
    {"display", "--display needs a display name",
     [](HackOptions &options, const QString &value, const QString &) {
         if (value.isEmpty())
             options.error = QStringLiteral("--display needs a display name");
         options.display = value;
     }},
    {"delay", "--delay needs a value",
     [](HackOptions &options, const QString &value, const QString &) {
         options.delayMicroseconds =
             parseNumber(QStringLiteral("delay"), value, 0, maximumDelayMicroseconds, &options.error);
     }},
    {"scale", "--scale needs a value",
     [](HackOptions &options, const QString &value, const QString &) {
         options.scale =
             parseNumber(QStringLiteral("scale"), value, FrameScale::minimum, FrameScale::maximum, &options.error);
     }},
    {"fps", nullptr, [](HackOptions &options, const QString &, const QString &) { options.showFrameRate = true; }},
    {"no-battery-saver", nullptr,
     [](HackOptions &options, const QString &, const QString &) { options.batterySaver = false; }},
    {"layer-shell", nullptr,
     [](HackOptions &options, const QString &, const QString &) { setTarget(options, HackOptions::Target::LayerShell); }},
    {"output", "--output needs an output name",
     [](HackOptions &options, const QString &value, const QString &) {
         if (value.isEmpty())
             options.error = QStringLiteral("--output needs an output name");
         options.output = value;
     }},
    {"renderer", "--renderer needs a renderer's name",
     [](HackOptions &options, const QString &value, const QString &) {
         Renderer renderer;
         if (!RendererTable::fromName(value, renderer))
             options.error = QStringLiteral("--renderer needs %1").arg(RendererTable::names());
         options.renderer = value;
     }},
};

const Option *findOption(const QString &name)
{
    for (const Option &option : options) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace

HackOptions HackOptions::parse(const QStringList &arguments, const QString &screenSaverWindow)
{
    HackOptions parsed;
    for (int i = 1; i < arguments.size() && parsed.isValid() && parsed.request == Request::Run; ++i) {
        const Option *pOption = findOption(optionName(arguments.at(i)));
        if (!pOption) {
            parsed.error = QStringLiteral("unknown option: %1").arg(arguments.at(i));
        } else if (!pOption->missingValue) {
            pOption->apply(parsed, QString(), screenSaverWindow);
        } else if (i + 1 < arguments.size()) {
            pOption->apply(parsed, arguments.at(++i), screenSaverWindow);
        } else {
            parsed.error = QString::fromLatin1(pOption->missingValue);
        }
    }
    if (parsed.isValid() && parsed.request == Request::Run && !parsed.output.isEmpty() && parsed.target != Target::LayerShell)
        parsed.error = QStringLiteral("--output goes with --layer-shell");
    return parsed;
}

namespace {

// The renderers as the table lists them, the first that runs here by default.
QString rendererUsage()
{
    QString usage = QStringLiteral("  --renderer NAME how the picture is drawn (default: $LUMORA_RENDERER, else\n"
                                   "                  %1, or the next one below that runs here):\n")
                        .arg(RendererTable::name(RendererChoice::standard));
    for (const RendererTable::Entry &entry : RendererTable::entries())
        usage += QStringLiteral("    %1 %2\n").arg(QString::fromLatin1(entry.name), -7).arg(QString::fromLatin1(entry.summary));
    return usage;
}

} // namespace

QString HackOptions::usage(const QString &program)
{
    return QStringLiteral(
               "Usage: %1 [--root | --window | --window-id ID] [--display NAME]\n"
               "       [--delay MICROSECONDS] [--scale FRACTION] [--fps] [--no-battery-saver]\n"
               "       [--renderer NAME]\n"
               "       %1 --layer-shell [--output NAME] [--delay ...] [--scale ...] [--fps]\n"
               "       [--no-battery-saver] [--renderer NAME]\n"
               "       %1 --help | --version\n"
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
               "%2"
               "  --help, -h      print this and end\n"
               "  --version       print the version and end\n"
               "Options may also be written with a single dash.\n")
        .arg(program, rendererUsage());
}

