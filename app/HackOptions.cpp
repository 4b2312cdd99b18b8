/*
 * Turns the command line into a HackOptions and writes the usage text. Parsing walks the arguments
 * once and looks each name up in the fixed option table and in the settings table; a setting wins
 * where both know the name. Handlers write straight into the HackOptions, so a later option
 * overwrites an earlier one, and a failure leaves its text in error, which ends the walk. The
 * usage reads the same settings table, so a setting offered to the hack is both parsed and
 * described from its entry there.
 */
#include "app/HackOptions.h"

#include "opengl/RendererChoice.h"
#include "opengl/RendererTable.h"

namespace {

// "--name" and "-name" are the same option.
QString optionName(const QString &argument)
{
    // The double dash is tested first, as "--root" also starts with a single one and would
    // otherwise come out as "-root".
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    // A word without a dash gives a null name, which no entry of options bears.
    return QString();
}

// A window id in decimal or with a 0x prefix in hexadecimal; 0 is no window.
WId parseWindowId(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    quint64 value = 0;
    // The base is stated in both cases, so a leading zero does not mean octal: "010" is 10, and
    // "0x10" is 16.
    if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toULongLong(ok, 16);
    else
        value = trimmed.toULongLong(ok, 10);
    // X window ids are 32-bit numbers, so 4294967295 is the highest one accepted. The value
    // returned counts only when ok is true.
    if (*ok && (value == 0 || value > 0xffffffffu))
        *ok = false;
    return static_cast<WId>(value);
}

// A choice's option: one of the choice's names.
void applyChoice(HackOptions &options, const Setting &setting, const QString &value)
{
    const QStringList names = setting.choiceNames();
    const int place = names.indexOf(value);
    if (place < 0) {
        options.error = QStringLiteral("--%1 must be %2: %3")
                            .arg(QLatin1String(setting.view(Setting::Host::Hack)->name), names.join(QLatin1String(" or ")), value);
        return;
    }
    // The setting holds the name's place in the list, counted from 0, and not the name: the second
    // name is stored as 1.
    options.settings.set(SettingKey(setting.key), place);
}

// A setting's option: a truth flips the default, a number is the value
// that follows, which must be one of the setting's type within the option's
// range, and a choice is one of its names.
void applySetting(HackOptions &options, const Setting &setting, const QString &value)
{
    // Not null here: findSetting returns only settings that have a view for the hack.
    const Setting::View *pOption = setting.view(Setting::Host::Hack);
    const SettingKey key = SettingKey(setting.key);
    if (setting.type == Setting::Type::Bool) {
        // The value comes from the default and not from the current state, so giving the option
        // twice does not switch it back.
        options.settings.set(key, setting.defaultValue == 0);
        return;
    }
    if (setting.type == Setting::Type::Choice) {
        applyChoice(options, setting, value);
        return;
    }
    bool ok = false;
    // A whole-number setting refuses "2.5", because toInt fails on it. Either kind ends up as a
    // double, which holds an int exactly.
    const double number = setting.type == Setting::Type::Int ? value.toInt(&ok) : value.toDouble(&ok);
    // Written so that a NaN is out of range too.
    if (!ok || !(number >= pOption->low && number <= pOption->high)) {
        // Ten digits keep a limit such as 1000000 from being printed as 1e+06.
        options.error = QStringLiteral("--%1 must be a number from %2 to %3: %4")
                            .arg(QLatin1String(pOption->name))
                            .arg(pOption->low, 0, 'g', 10)
                            .arg(pOption->high, 0, 'g', 10)
                            .arg(value);
        return;
    }
    options.settings.set(key, number);
}

// The words after the start of line, each line within 78 columns, a new
// line beginning with indent (as long as the start).
QString wrapped(QString line, const QStringList &words, const QString &indent)
{
    const int width = 78;
    QStringList lines;
    for (const QString &word : words) {
        // The start is as long as the indent, so a longer line already holds a word and needs a
        // space before the next. A first word is put down whatever its length, so an overlong one
        // gets a line to itself instead of leaving an empty line.
        const bool lineHasWords = line.size() > indent.size();
        // The 1 is the space between words: a line of 70 characters still takes a word of 7, which
        // makes 78, but not one of 8.
        if (lineHasWords && line.size() + 1 + word.size() > width) {
            lines << line;
            line = indent;
        } else if (lineHasWords) {
            line += QLatin1Char(' ');
        }
        line += word;
    }
    lines << line;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// "  --option VALUE  help", the help wrapped under the option from the 19th
// column; an option too long for that column has a line of its own.
QString helpEntry(const QString &option, const QString &help)
{
    const QString indent(18, QLatin1Char(' '));
    const QString line = QStringLiteral("  ") + option;
    const QStringList words = help.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // At least one blank must remain before the help: an option of 15 characters makes a line of
    // 17 and is padded to 18, while one of 16 fills all 18 and moves its help to the next line.
    if (line.size() < indent.size())
        return wrapped(line.leftJustified(indent.size()), words, indent);
    return line + QLatin1Char('\n') + wrapped(indent, words, indent);
}

const Setting *findSetting(const QString &option)
{
    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pOption = setting.view(Setting::Host::Hack);
        // A setting without a view for the hack is passed over, so its name counts as unknown on
        // this command line.
        if (pOption && option == QLatin1String(pOption->name))
            return &setting;
    }
    return nullptr;
}

void setGivenWindow(HackOptions &options, const QString &text, const QString &error)
{
    bool ok = false;
    const WId window = parseWindowId(text, &ok);
    // A bad id leaves target and window as they were; only the error is set.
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
    // Clears an id left by an earlier --window-id, so that a window is set only along with
    // GivenWindow.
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

// The lambdas capture nothing, since only such a lambda converts to the plain function pointer
// Apply; what they need comes in as arguments.
const Option options[] = {
    {"help", nullptr, askForHelp},
    {"h", nullptr, askForHelp},
    {"version", nullptr,
     [](HackOptions &options, const QString &, const QString &) { options.request = HackOptions::Request::Version; }},
    {"root", nullptr,
     [](HackOptions &options, const QString &, const QString &screenSaverWindow) {
         // RootWindow stands only when $XSCREENSAVER_WINDOW is empty. With a valid id there,
         // setGivenWindow changes the target to GivenWindow, so --root then ends up just like
         // --window-id.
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
         // parse notices only an argument that is absent; one that is present but empty, as in
         // --display "", is caught here.
         if (value.isEmpty())
             options.error = QStringLiteral("--display needs a display name");
         options.display = value;
     }},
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
         // Filled only to check the name; what the options keep is the name itself.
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
    // Starts at 1 to pass over the program's name. The first error or question ends the walk:
    // "--help --nonsense" asks for help without an error, while "--nonsense --help" is an error.
    for (int i = 1; i < arguments.size() && parsed.isValid() && parsed.request == Request::Run; ++i) {
        const QString name = optionName(arguments.at(i));
        const Option *pOption = findOption(name);
        const Setting *pSetting = findSetting(name);
        // A truth takes no value, so the argument after it is read as the next option.
        if (pSetting && pSetting->type == Setting::Type::Bool) {
            applySetting(parsed, *pSetting, QString());
        } else if (pSetting && i + 1 < arguments.size()) {
            // The next argument is the value even if it starts with a dash, which lets a negative
            // number through to the range check.
            applySetting(parsed, *pSetting, arguments.at(++i));
        } else if (pSetting) {
            parsed.error = QStringLiteral("--%1 needs a value").arg(name);
        } else if (!pOption) {
            parsed.error = QStringLiteral("unknown option: %1").arg(arguments.at(i));
        } else if (!pOption->missingValue) {
            pOption->apply(parsed, QString(), screenSaverWindow);
        } else if (i + 1 < arguments.size()) {
            pOption->apply(parsed, arguments.at(++i), screenSaverWindow);
        } else {
            parsed.error = QString::fromLatin1(pOption->missingValue);
        }
    }
    // Checked after the walk, because --output may come before --layer-shell, and a later --window
    // may replace that target.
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
    // The width of -7 pads a name on the right to seven characters, so that the summaries line up:
    // "cpu" gets four blanks.
    for (const RendererTable::Entry &entry : RendererTable::entries())
        usage += QStringLiteral("    %1 %2\n").arg(QString::fromLatin1(entry.name), -7).arg(QString::fromLatin1(entry.summary));
    return usage;
}

// What follows a setting's option in the usage: nothing for a truth, a
// choice's names, a number's name.
QString valueInUsage(const Setting &setting)
{
    // The space before the value is part of the result, so a truth's option ends right after its
    // name. A choice with the names a and b gives " a|b".
    switch (setting.type) {
    case Setting::Type::Bool:
        return QString();
    case Setting::Type::Choice:
        return QLatin1Char(' ') + setting.choiceNames().join(QLatin1Char('|'));
    case Setting::Type::Int:
    case Setting::Type::Real:
        break;
    }
    return QLatin1Char(' ') + QLatin1String(setting.valueName);
}

} // namespace

QString HackOptions::usage(const QString &program)
{
    QStringList settingOptions;
    QString settingHelp;
    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pOption = setting.view(Setting::Host::Hack);
        if (!pOption)
            continue;
        const QString option = QStringLiteral("--%1%2").arg(QLatin1String(pOption->name), valueInUsage(setting));
        // An option and its value form one entry of the list, so wrapped never breaks a line
        // between them.
        settingOptions << QStringLiteral("[%1]").arg(option);
        settingHelp += helpEntry(option, QLatin1String(setting.help));
    }
    // The four texts go in with a single arg call, which replaces them in one pass: a percent sign
    // inside an inserted text is not taken for a place marker. %1 occurs several times and is
    // filled in at each place.
    return QStringLiteral("Usage: %1 [--root | --window | --window-id ID] [--display NAME]\n"
                          "       [--renderer NAME] [SETTINGS]\n"
                          "       %1 --layer-shell [--output NAME] [--renderer NAME] [SETTINGS]\n"
                          "       %1 --help | --version\n"
                          "  --root          draw into $XSCREENSAVER_WINDOW, else the root window\n"
                          "  --window        draw into a window of its own (the default)\n"
                          "  --window-id ID  draw into the window ID (decimal or 0x hexadecimal)\n"
                          "  --display NAME  the X display to use\n"
                          "  --layer-shell   draw on the background layer of every Wayland output\n"
                          "  --output NAME   with --layer-shell: on the output NAME only (default:\n"
                          "                  $SWAYLOCK_PLUGIN_OUTPUT_NAME, else every output)\n"
                          "%2"
                          "  --help, -h      print this and end\n"
                          "  --version       print the version and end\n"
                          "%3"
                          "%4"
                          "Options may also be written with a single dash.\n")
        .arg(program, rendererUsage(), wrapped(QStringLiteral("SETTINGS: "), settingOptions, QString(10, QLatin1Char(' '))),
             settingHelp);
}

