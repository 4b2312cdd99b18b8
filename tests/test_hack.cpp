// The XScreenSaver hack's command line.

#include "app/HackOptions.h"
#include "picture/PictureChoices.h"
#include "tests/support/LumoraProcess.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/XSession.h"

#include <QtTest>

#include <csignal>

// Checks how the hack's command line becomes options, first by calling HackOptions::parse in the
// test's own process and then by running the built program and reading its streams, exit status
// and picture. Tables of rows drive most of the tests: a _data method fills a table, and Qt Test
// calls the method of the same name without the suffix once for every row. The parser tests put a
// program name before the row's arguments, compare validity first and look at the parsed values
// only for an accepted line. The process tests wait with time limits, and those that leave the
// hack running end it with SIGTERM. Declaring the two enums as metatypes lets them serve as column
// types.
Q_DECLARE_METATYPE(HackOptions::Target)
Q_DECLARE_METATYPE(HackOptions::Request)

class TestHack : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests through the private slots and runs them in this order. A slot whose
    // name ends in _data is not a test but fills the table for its partner, so the two names must
    // change together.
    void parse_data();
    void parse();
    void frameOptions_data();
    void frameOptions();
    void batterySaverOption_data();
    void batterySaverOption();
    void pictureOptions_data();
    void pictureOptions();
    void usageNamesEveryOption();
    void requests_data();
    void requests();
    void programAnswersOnTheRightStream_data();
    void programAnswersOnTheRightStream();
    void programWithoutDisplaySaysSo();
    void frameRateGoesToStandardError_data();
    void frameRateGoesToStandardError();
    void frameRateShownInTheCorner_data();
    void frameRateShownInTheCorner();
};

// Values go into a row by position, so they must follow the order of the columns below. In rows
// marked not valid, everything after that mark is a filler that parse() does not compare.
void TestHack::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("screenSaverWindow");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<HackOptions::Target>("target");
    QTest::addColumn<quint64>("window");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("output");

    using T = HackOptions::Target;
    // A null string stands for a variable that is not set, while "" is one that is set but empty.
    // With --root the rows expect the same of both: the root window.
    const QString unset;

    QTest::newRow("no options: own window") << QStringList{} << unset << true << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--window") << QStringList{"--window"} << unset << true << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("-window") << QStringList{"-window"} << unset << true << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--root without XSCREENSAVER_WINDOW") << QStringList{"--root"} << unset << true << T::RootWindow << quint64(0) << "" << "";
    // 4194311 is 0x400007 in decimal, so this row and the next one name the same window in the two
    // accepted notations.
    QTest::newRow("-root with decimal XSCREENSAVER_WINDOW") << QStringList{"-root"} << "4194311" << true << T::GivenWindow << quint64(4194311) << "" << "";
    QTest::newRow("--root with hexadecimal XSCREENSAVER_WINDOW") << QStringList{"--root"} << "0x400007" << true << T::GivenWindow << quint64(0x400007) << "" << "";
    QTest::newRow("--root with empty XSCREENSAVER_WINDOW") << QStringList{"--root"} << "" << true << T::RootWindow << quint64(0) << "" << "";
    // A value that is not a window number makes --root fail. It does not fall back to the root
    // window as an empty value does.
    QTest::newRow("--root with bogus XSCREENSAVER_WINDOW") << QStringList{"--root"} << "window" << false << T::RootWindow << quint64(0) << "" << "";
    // The variable has a say only together with --root; the --layer-shell row with the same value
    // below expects it to be ignored too.
    QTest::newRow("XSCREENSAVER_WINDOW alone changes nothing") << QStringList{} << "0x400007" << true << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--window-id decimal") << QStringList{"--window-id", "123"} << unset << true << T::GivenWindow << quint64(123) << "" << "";
    QTest::newRow("-window-id hexadecimal") << QStringList{"-window-id", "0x1e00003"} << unset << true << T::GivenWindow << quint64(0x1e00003) << "" << "";
    QTest::newRow("--window-id upper-case prefix") << QStringList{"--window-id", "0XFF"} << unset << true << T::GivenWindow << quint64(255) << "" << "";
    QTest::newRow("--window-id missing") << QStringList{"--window-id"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // Zero is X's None and never names a window, so it is refused although it is a well-formed
    // number.
    QTest::newRow("--window-id zero") << QStringList{"--window-id", "0"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--window-id not a number") << QStringList{"--window-id", "abc"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--window-id negative") << QStringList{"--window-id", "-5"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // 0x100000000 is one more than 32 bits can hold. Cut down to 32 bits it would turn into 0, so
    // the range has to be checked before the number is narrowed.
    QTest::newRow("--window-id over 32 bits") << QStringList{"--window-id", "0x100000000"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--display") << QStringList{"--display", ":3"} << unset << true << T::OwnWindow << quint64(0) << ":3" << "";
    QTest::newRow("-display with --root") << QStringList{"-display", "host:1.0", "--root"} << unset << true << T::RootWindow << quint64(0) << "host:1.0" << "";
    QTest::newRow("--display missing") << QStringList{"--display"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // A later target replaces an earlier one completely: the window number 7 must be gone again,
    // not just the target changed.
    QTest::newRow("the last target wins") << QStringList{"--window-id", "7", "--window"} << unset << true << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--layer-shell: every output") << QStringList{"--layer-shell"} << unset << true << T::LayerShell << quint64(0) << "" << "";
    QTest::newRow("-layer-shell with --output") << QStringList{"-layer-shell", "--output", "HDMI-A-1"} << unset << true << T::LayerShell << quint64(0) << "" << "HDMI-A-1";
    // Whether --output is allowed can be decided only after the whole line is read, because
    // --layer-shell may still follow it.
    QTest::newRow("--output before --layer-shell") << QStringList{"-output", "DP-2", "--layer-shell"} << unset << true << T::LayerShell << quint64(0) << "" << "DP-2";
    QTest::newRow("--layer-shell ignores XSCREENSAVER_WINDOW") << QStringList{"--layer-shell"} << "0x400007" << true << T::LayerShell << quint64(0) << "" << "";
    QTest::newRow("--layer-shell after --window-id") << QStringList{"--window-id", "7", "--layer-shell"} << unset << true << T::LayerShell << quint64(0) << "" << "";
    QTest::newRow("--root after --layer-shell") << QStringList{"--layer-shell", "--root"} << unset << true << T::RootWindow << quint64(0) << "" << "";
    QTest::newRow("--output without --layer-shell") << QStringList{"--output", "DP-2"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // The target that is left at the end decides. --root replaces --layer-shell here, so the
    // output name has no layer shell to belong to and the line is refused.
    QTest::newRow("--output with --root") << QStringList{"--layer-shell", "--output", "DP-2", "--root"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("--output missing") << QStringList{"--layer-shell", "--output"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // An empty name is refused since an empty output in the result already means that none was
    // given, which stands for every output.
    QTest::newRow("--output empty") << QStringList{"--layer-shell", "--output", ""} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // DP-2 is not taken as the option's value but read as the next argument, where a bare word is
    // refused.
    QTest::newRow("--layer-shell takes no value") << QStringList{"--layer-shell", "DP-2"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("unknown option") << QStringList{"--frames"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    QTest::newRow("bare word") << QStringList{"root"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
    // A value must be an argument of its own; with an equals sign the whole text counts as one
    // unknown option.
    QTest::newRow("equals form is not an option") << QStringList{"--window-id=5"} << unset << false << T::OwnWindow << quint64(0) << "" << "";
}

// The variable's value is handed to parse as an argument, so the rows can vary it without touching
// the environment of the test process.
void TestHack::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, screenSaverWindow);
    QFETCH(bool, valid);
    QFETCH(HackOptions::Target, target);
    QFETCH(quint64, window);
    QFETCH(QString, display);
    QFETCH(QString, output);

    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, screenSaverWindow);
    QCOMPARE(options.isValid(), valid);
    // For a refused line the other members are not compared, so the parser may leave them in any
    // state.
    if (!valid)
        return;
    QCOMPARE(options.target, target);
    // The cast gives both sides the type of the column, which QCOMPARE needs.
    QCOMPARE(quint64(options.window), window);
    QCOMPARE(options.display, display);
    QCOMPARE(options.output, output);
}

// Rows that leave --delay out expect 25000. The accepted scales lie between 0.1 and 1, so 0 is
// free to mark a row without one.
void TestHack::frameOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("delay");
    QTest::addColumn<double>("scale"); // 0: none given
    QTest::addColumn<bool>("fps");

    QTest::newRow("defaults") << QStringList{} << true << 25000 << 0.0 << false;
    QTest::newRow("--delay") << QStringList{"--delay", "10000"} << true << 10000 << 0.0 << false;
    QTest::newRow("-delay 0: as fast as possible") << QStringList{"-delay", "0"} << true << 0 << 0.0 << false;
    QTest::newRow("--delay at its maximum") << QStringList{"--delay", "1000000"} << true << 1000000 << 0.0 << false;
    // Together with the row above this pins the limit from both sides: 1000000 is still accepted
    // and 1000001 is not, and the value is refused rather than cut down to the limit.
    QTest::newRow("--delay over its maximum") << QStringList{"--delay", "1000001"} << false << 0 << 0.0 << false;
    QTest::newRow("--delay negative") << QStringList{"--delay", "-1"} << false << 0 << 0.0 << false;
    // A fraction is refused as a whole, not shortened to 2.
    QTest::newRow("--delay fraction") << QStringList{"--delay", "2.5"} << false << 0 << 0.0 << false;
    QTest::newRow("--delay word") << QStringList{"--delay", "fast"} << false << 0 << 0.0 << false;
    QTest::newRow("--delay missing") << QStringList{"--delay"} << false << 0 << 0.0 << false;
    QTest::newRow("--scale") << QStringList{"--scale", "0.5"} << true << 25000 << 0.5 << false;
    // The lower end belongs to the range. 0.1 has no exact binary form, so the limit must be held
    // in the same precision as the parsed value, or this row could fall just below it.
    QTest::newRow("-scale smallest") << QStringList{"-scale", "0.1"} << true << 25000 << 0.1 << false;
    QTest::newRow("--scale whole number") << QStringList{"--scale", "1"} << true << 25000 << 1.0 << false;
    QTest::newRow("--scale below the range") << QStringList{"--scale", "0.09"} << false << 0 << 0.0 << false;
    QTest::newRow("--scale above the range") << QStringList{"--scale", "1.5"} << false << 0 << 0.0 << false;
    QTest::newRow("--scale zero") << QStringList{"--scale", "0"} << false << 0 << 0.0 << false;
    // NaN compares false with both limits, so a check that asks only whether the value is too
    // small or too large would let it pass.
    QTest::newRow("--scale nan") << QStringList{"--scale", "nan"} << false << 0 << 0.0 << false;
    // The decimal sign is a point whatever the user's language; a comma does not make this one
    // half.
    QTest::newRow("--scale decimal comma") << QStringList{"--scale", "0,5"} << false << 0 << 0.0 << false;
    QTest::newRow("--scale missing") << QStringList{"--scale"} << false << 0 << 0.0 << false;
    QTest::newRow("--fps") << QStringList{"--fps"} << true << 25000 << 0.0 << true;
    QTest::newRow("all with --layer-shell") << QStringList{"--layer-shell", "--delay", "0", "--scale", "0.5", "--fps"} << true << 0 << 0.5 << true;
    // One and two dashes may be mixed on a line, and the order of the options does not matter to
    // the result.
    QTest::newRow("all with --root") << QStringList{"--root", "-fps", "--scale", "0.25", "-delay", "40000"} << true << 40000 << 0.25 << true;
}

void TestHack::frameOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(int, delay);
    QFETCH(double, scale);
    QFETCH(bool, fps);

    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, QString());
    QCOMPARE(options.isValid(), valid);
    if (!valid) {
        // The message must name the option without its dashes. For "--scale" the last dash is at
        // index 1, so mid(2) leaves "scale". This works because the refused rows begin with the
        // bad option and its name has no inner dash; a row for something like --window-id would
        // look for "id" alone.
        QVERIFY(options.error.contains(arguments.value(0).mid(arguments.value(0).lastIndexOf('-') + 1)));
        return;
    }
    QCOMPARE(options.settings.toInt(SettingKey::Delay), delay);
    // A scale that was not given must stay unset instead of taking a default, because the hack
    // then chooses one while it runs. The value is read only where one is expected.
    QCOMPARE(options.settings.isSet(SettingKey::Scale), scale > 0.0);
    if (scale > 0.0)
        QCOMPARE(options.settings.toReal(SettingKey::Scale), scale);
    QCOMPARE(options.settings.toBool(SettingKey::ShowFrameRate), fps);
}

// The option is a negative: giving it turns a setting off that is otherwise on, so the column
// holds the resulting setting and not the presence of the option.
void TestHack::batterySaverOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("batterySaver");
    QTest::newRow("on by default") << QStringList{"--root"} << true;
    QTest::newRow("--no-battery-saver") << QStringList{"--no-battery-saver"} << false;
    QTest::newRow("-no-battery-saver with others") << QStringList{"--fps", "-no-battery-saver", "--delay", "0"} << false;
}

void TestHack::batterySaverOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, batterySaver);
    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, QString());
    // All the rows are valid here, so a failure prints the parser's own message.
    QVERIFY2(options.isValid(), qPrintable(options.error));
    QCOMPARE(options.settings.toBool(SettingKey::BatterySaver), batterySaver);
}

// The picture's choices: the numbers within their ranges, the monitors by
// name; anything else refused with a message that names the option.
void TestHack::pictureOptions_data()
{
    // A value in a row must have exactly the type of its column, hence 1.f and not 1.0 in the
    // float columns. The last column is true for "span" and false for "each".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("speed");
    QTest::addColumn<int>("stars");
    QTest::addColumn<int>("hue");
    QTest::addColumn<float>("drift");
    QTest::addColumn<float>("trail");
    QTest::addColumn<bool>("span");

    // These are the values that the later rows expect for the choices they leave out.
    QTest::newRow("defaults") << QStringList{} << true << 1.f << 89 << 0 << 1.f << 1.f << false;
    // 300 stars and hue 359 are the highest accepted, directly below the refused 301 and 360, and
    // drift 0 is the lowest.
    QTest::newRow("every choice") << QStringList{"--speed", "2.5", "--stars", "300", "--hue", "359", "--drift", "0",
                                                  "--trail", "0.5", "--monitors", "span"}
                                  << true << 2.5f << 300 << 359 << 0.f << 0.5f << true;
    QTest::newRow("single dashes, lowest ends") << QStringList{"-speed", "0.25", "-stars", "20", "-hue", "0", "-drift", "4",
                                                               "-trail", "3", "-monitors", "each"}
                                                << true << 0.25f << 20 << 0 << 4.f << 3.f << false;
    // A repeated option is not an error; the later value replaces the earlier one, for a name as
    // well as for a number.
    QTest::newRow("the last one wins") << QStringList{"--monitors", "span", "--monitors", "each", "--stars", "40", "--stars", "41"}
                                       << true << 1.f << 41 << 0 << 1.f << 1.f << false;
    QTest::newRow("with --layer-shell") << QStringList{"--layer-shell", "--monitors", "span", "--speed", "4"}
                                        << true << 4.f << 89 << 0 << 1.f << 1.f << true;
    // Each list starts with the option that is wrong, which pictureOptions() relies on when it
    // looks at the message. Names are matched with their case, so "Span" fails; a hue of 360 does
    // not wrap round to 0, and 50.5 stars are not rounded. The joined text, such as "--stars 19",
    // becomes the row's name, which newRow copies, so the temporary string may go.
    for (const QStringList &bad : {QStringList{"--monitors", "bogus"}, QStringList{"--monitors", "Span"}, QStringList{"--monitors", "1"},
                                   QStringList{"--monitors"}, QStringList{"--stars", "19"}, QStringList{"--stars", "301"},
                                   QStringList{"--stars", "50.5"}, QStringList{"--hue", "360"}, QStringList{"--hue", "-1"},
                                   QStringList{"--speed", "abc"}, QStringList{"--speed", "0.2"}, QStringList{"--speed", "nan"},
                                   QStringList{"--drift", "-0.1"}, QStringList{"--drift", "4.5"}, QStringList{"--trail", "0.4"},
                                   QStringList{"--trail", "inf"}})
        QTest::newRow(qPrintable(bad.join(' '))) << bad << false << 0.f << 0 << 0 << 0.f << 0.f << false;
}

void TestHack::pictureOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(float, speed);
    QFETCH(int, stars);
    QFETCH(int, hue);
    QFETCH(float, drift);
    QFETCH(float, trail);
    QFETCH(bool, span);

    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, QString());
    QCOMPARE(options.isValid(), valid);
    if (!valid) {
        // The space after the name makes sure that the message begins with the whole option, such
        // as "--stars ", and not with a longer word that starts the same way.
        QVERIFY2(options.error.startsWith(arguments.first() + ' '), qPrintable(options.error));
        return;
    }
    // The values take the path they take into the picture: from the arguments into the settings,
    // and from there into the choices. A mistake in either step shows here.
    const PictureChoices choices = PictureChoices::from(options.settings);
    QCOMPARE(choices.speed, speed);
    QCOMPARE(choices.stars, stars);
    QCOMPARE(choices.hue, hue);
    QCOMPARE(choices.drift, drift);
    QCOMPARE(choices.trail, trail);
    QCOMPARE(choices.bSpanScreens, span);
}

void TestHack::usageNamesEveryOption()
{
    const QString usage = HackOptions::usage("lumora-xscreensaver");
    QVERIFY(usage.startsWith("Usage: lumora-xscreensaver "));
    // Where an option takes a value, the entry includes the word for it, so the usage must show
    // both next to each other.
    for (const char *option : {"--root", "--window", "--window-id", "--display", "--delay", "--scale", "--fps",
                                "--layer-shell", "--output", "--no-battery-saver", "--speed FACTOR", "--stars COUNT",
                                "--hue DEGREES", "--drift FACTOR", "--trail FACTOR", "--monitors each|span", "--help",
                                "--version"})
        QVERIFY2(usage.contains(option), option);
    // The table's settings are laid out within 78 columns.
    for (const QString &line : usage.mid(usage.indexOf("SETTINGS:")).split('\n'))
        QVERIFY2(line.size() <= 78, qPrintable("wider than 78 columns: " + line));
}

// The arguments are read from left to right and reading stops at the first question. The rows with
// more than one argument show what this order means for errors before and after it.
void TestHack::requests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<HackOptions::Request>("request");

    using R = HackOptions::Request;
    QTest::newRow("no options: run") << QStringList{} << true << R::Run;
    QTest::newRow("--help") << QStringList{"--help"} << true << R::Help;
    QTest::newRow("-help") << QStringList{"-help"} << true << R::Help;
    QTest::newRow("-h") << QStringList{"-h"} << true << R::Help;
    QTest::newRow("--version") << QStringList{"--version"} << true << R::Version;
    QTest::newRow("after other options") << QStringList{"--root", "--fps", "--help"} << true << R::Help;
    QTest::newRow("the first question wins") << QStringList{"--version", "--help"} << true << R::Version;
    // 7 is outside the range of --scale and would be refused if it were read.
    QTest::newRow("what follows a question is not read") << QStringList{"--help", "--scale", "7"} << true << R::Help;
    // The error comes first in reading order, so the question after it is not reached. The last
    // column is a filler in the refused rows.
    QTest::newRow("a bad option before it still fails") << QStringList{"--scale", "7", "--help"} << false << R::Run;
    // The test whether --output has its --layer-shell belongs to the end of the line, and a
    // question ends the reading before that.
    QTest::newRow("--output without --layer-shell, then --version") << QStringList{"--output", "DP-1", "--version"} << true << R::Version;
    QTest::newRow("--help takes no value") << QStringList{"--help=1"} << false << R::Run;
}

void TestHack::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(HackOptions::Request, request);

    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, QString());
    QCOMPARE(options.isValid(), valid);
    if (valid)
        QCOMPARE(options.request, request);
}

// Through the program itself: a question is answered on standard output
// with status 0; a bad command line ends it before any window, with one line
// that says what is wrong and the usage on standard error, and status 2.
void TestHack::programAnswersOnTheRightStream_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("error");

    const QByteArray usage = HackOptions::usage("lumora-xscreensaver").toUtf8();
    // Builds the expected text from the parser's own message, so the test holds the program to the
    // layout, the stream and the status without repeating the wording. The result is the program's
    // name, a colon and the message on one line, followed by the full usage.
    const auto refused = [&usage](const QStringList &arguments) {
        const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, QString());
        return "lumora-xscreensaver: " + options.error.toUtf8() + '\n' + usage;
    };
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QByteArray();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QByteArray();
    // LUMORA_VERSION is joined to its neighbours by the preprocessor's rule for adjacent literals,
    // so it must be defined as a quoted string.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("lumora-xscreensaver " LUMORA_VERSION "\n")
                               << QByteArray();
    // In the row with --frobnicate the bad option comes before --help, so the program must fail
    // instead of answering.
    for (const QStringList &arguments : {QStringList{"--root", "--scale", "2"}, QStringList{"-delay", "soon"},
                                         QStringList{"--scale"}, QStringList{"--frobnicate", "--help"},
                                         QStringList{"--monitors", "bogus"}, QStringList{"--stars", "19"},
                                         QStringList{"--hue", "360"}, QStringList{"--speed", "abc"}})
        QTest::newRow(qPrintable(arguments.join(' '))) << arguments << 2 << QByteArray() << refused(arguments);
}

void TestHack::programAnswersOnTheRightStream()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, error);

    QProcess hack;
    hack.start(QStringLiteral(LUMORA_HACK_BINARY), arguments);
    // False means that the program did not start or did not end within 30 seconds, for instance
    // because it went on to run instead of answering.
    QVERIFY(hack.waitForFinished(30000));
    // An exit code means something only after a normal exit, so this comes before the comparison
    // of the code.
    QCOMPARE(hack.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hack.exitCode(), exitCode);
    // Both streams are compared byte for byte. The empty columns therefore also prove that nothing
    // went to the wrong stream.
    QCOMPARE(hack.readAllStandardOutput(), output);
    QCOMPARE(hack.readAllStandardError(), error);
}

// No display: one line that says so and status 1, not Qt's abort.
void TestHack::programWithoutDisplaySaysSo()
{
    QProcess hack;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the display of the session that the tests run in.
    environment.remove(QStringLiteral("DISPLAY"));
    hack.setProcessEnvironment(environment);
    hack.start(QStringLiteral(LUMORA_HACK_BINARY), {QStringLiteral("--root")});
    QVERIFY(hack.waitForFinished(30000));
    QCOMPARE(hack.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hack.exitCode(), 1);
    // Reading empties the buffer, so the text is kept for the two checks that follow.
    const QByteArray error = hack.readAllStandardError();
    // Exactly one line break means that no further messages, such as those of a toolkit, come with
    // the line.
    QCOMPARE(error.count('\n'), 1);
    QVERIFY2(error.startsWith("lumora-xscreensaver: cannot open display"), error.constData());

    // The same process object starts again and keeps the environment without DISPLAY, so the
    // display can come only from the option. The message must name it.
    hack.start(QStringLiteral(LUMORA_HACK_BINARY), {QStringLiteral("--display"), QStringLiteral(":9999")});
    QVERIFY(hack.waitForFinished(30000));
    QCOMPARE(hack.exitCode(), 1);
    QVERIFY(hack.readAllStandardError().contains(":9999"));
}

// --fps: the figures also go to standard error, one line per report with the
// screen's name; a scale chosen while the hack runs says how many surfaces
// share the frame interval. SIGTERM still ends the hack with status 0.
void TestHack::frameRateGoesToStandardError_data()
{
    // The scale column holds a piece of a regular expression, not a number.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scale");

    // The outermost parentheses belong to the raw string. The inner group keeps the alternation to
    // the number: 0.10 to 0.99, or 1.00. With a given scale the next row expects nothing after the
    // number.
    QTest::newRow("scale chosen while it runs")
        << QStringList{"--window", "--fps"} << R"((0\.[1-9][0-9]|1\.00) \(surfaces sharing the interval: 1\))";
    QTest::newRow("scale given") << QStringList{"--window", "--fps", "--scale", "0.5"} << R"(0\.50)";
}

void TestHack::frameRateGoesToStandardError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, scale);

    // The row's piece takes the place of %1. With the second row a line such as
    // "lumora-xscreensaver: screen: 39.8 fps, 25.1 ms per frame, scale 0.50" matches. The anchors
    // at both ends make a line with more text fail, so a given scale must not mention sharing
    // surfaces.
    const QRegularExpression report(
        QStringLiteral(R"(^lumora-xscreensaver: \S+: [0-9]+\.[0-9] fps, [0-9]+\.[0-9] ms per frame, scale %1$)")
            .arg(scale));
    QProcess hack;
    // canReadLine, readLine and waitForReadyRead work on the current channel, which is standard
    // output unless changed. Without this line the loop below would never see a report.
    hack.setReadChannel(QProcess::StandardError);
    hack.start(QStringLiteral(LUMORA_HACK_BINARY), arguments);
    QVERIFY(hack.waitForStarted(30000));
    // The first report comes with the first measurement, slow to come on a
    // loaded machine.
    const QDeadlineTimer deadline(60000);
    // Lines that are not a report are passed over until one matches. Buffered lines are used up
    // before waiting for more, and each wait gets just the time that remains, so the loop as a
    // whole keeps to the deadline. It also stops when waiting fails, as it does once the process
    // has ended.
    QString line;
    while (!report.match(line).hasMatch() && !deadline.hasExpired()
           && (hack.canReadLine() || hack.waitForReadyRead(int(deadline.remainingTime()))))
        line = QString::fromLocal8Bit(hack.readLine()).trimmed();
    QVERIFY2(report.match(line).hasMatch(), qPrintable(line));
    QCOMPARE(::kill(pid_t(hack.processId()), SIGTERM), 0);
    QVERIFY(hack.waitForFinished(30000));
    // A process that dies of the signal counts as a crash here, so a normal exit shows that the
    // hack handled SIGTERM and left in an orderly way.
    QCOMPARE(hack.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hack.exitCode(), 0);
}

// --fps also shows the figures in a box in the lower left corner of the
// picture, and only then.
void TestHack::frameRateShownInTheCorner_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");

    // Both rows give the same fixed scale, so --fps is the one difference between their pictures.
    QTest::newRow("--fps") << QStringList{"--window", "--fps", "--scale", "1"} << true;
    QTest::newRow("without --fps") << QStringList{"--window", "--scale", "1"} << false;
}

void TestHack::frameRateShownInTheCorner()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);

    // The order of these locals matters when a check fails and the method returns early: they are
    // destroyed in reverse, so the hack's process, killed by its destructor if it still runs, goes
    // before the directory and the session it uses.
    XSession session;
    QVERIFY(session.start({QSize(800, 450)}, false));
    QTemporaryDir configHome;
    QProcess hack;
    hack.setProcessEnvironment(session.environment(0, configHome.path()));
    hack.start(QStringLiteral(LUMORA_HACK_BINARY), arguments);
    QVERIFY(hack.waitForStarted(30000));
    const XSession::XWindow window = session.settledWindow(hack.processId(), 0, 60000);
    QVERIFY(window != 0);
    // The box is there from the first frame on, with the figures to come.
    QImage picture;
    // Grabs the window again and again until the picture has no fault. The variable lives outside
    // the lambda because the last grab is needed afterwards, for the failure message and for the
    // look at the corner.
    QVERIFY2(waitUntil(
                 [&] {
                     picture = session.grab(session.rootGeometry(window));
                     return PictureCheck::fault(picture).isEmpty();
                 },
                 120000),
             qPrintable(PictureCheck::fault(picture)));
    // The fault is empty when the box is found. The row without --fps therefore passes only if
    // there is a fault, and if there is none the message names the unexpected box instead.
    const QString fault = PictureCheck::frameRateFault(picture);
    QVERIFY2(fault.isEmpty() == shown, qPrintable(fault.isEmpty() ? QStringLiteral("a frame-rate box") : fault));
    QCOMPARE(::kill(pid_t(hack.processId()), SIGTERM), 0);
    QVERIFY(LumoraProcess::endsWithZeroWithin(hack, 30000));
}

// This main creates no GUI application, so the test process needs no display of its own; windows
// are opened by the hack's process.
QTEST_GUILESS_MAIN(TestHack)
#include "test_hack.moc"
