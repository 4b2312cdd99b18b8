// Draws the animation's picture at a given time and size in pixels into an
// opaque PNG, offscreen, with the drawer of the renderer chosen (lumora's
// own by default):
//   lumora-frame --time 2.5 --size 800x450 --out frame.png [--renderer cpu]
// With --frames N it draws N frames 1/60 s apart from that time, each
// completely and read back, and writes the last. The picture's choices are
// the hack's options (--speed 2 --stars 300 ...); --part X,Y,WIDTH draws the
// part of a picture WIDTH pixels wide whose bottom-left corner lies X, Y
// pixels left of and below the frame's, as a screen shows it where one
// picture spans the screens.
// It needs a display with OpenGL (scripts/xvfb.sh -- lumora-frame ...), except
// with the cpu renderer.

#include "core/QtApplication.h"
#include "opengl/RendererChoice.h"
#include "tools/ChoiceOptions.h"
#include "tools/OffscreenFrame.h"
#include "tools/SizeArgument.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// "X,Y,WIDTH" of --part; false for anything else or a width of 0 or less.
bool parsePart(const QString &text, const QSize &size, PicturePart &part)
{
    const QStringList numbers = text.split(QLatin1Char(','));
    if (numbers.size() != 3)
        return false;
    bool ok[3] = {};
    const float x = numbers[0].toFloat(&ok[0]);
    const float y = numbers[1].toFloat(&ok[1]);
    const float width = numbers[2].toFloat(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || !(width > 0.f))
        return false;
    part = PicturePart(size, width, {x, y});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QtApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders one frame of the Lumora animation into a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption timeOption(QStringLiteral("time"), QStringLiteral("Seconds since the animation started: the picture the program shows then."),
                                        QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size in pixels."),
                                        QStringLiteral("WxH"), QStringLiteral("800x450"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG file to write."), QStringLiteral("file"));
    const QCommandLineOption rendererOption(QStringLiteral("renderer"),
                                            QStringLiteral("%1 (default: $LUMORA_RENDERER, else lumora's).").arg(RendererTable::names()),
                                            QStringLiteral("name"));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("Frames drawn, 1/60 s apart; the last is written."),
                                          QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption partOption(QStringLiteral("part"),
                                        QStringLiteral("The part of a wider picture: its width, and where the frame's "
                                                       "bottom-left corner lies in it, in pixels."),
                                        QStringLiteral("x,y,width"));
    parser.addOptions({timeOption, sizeOption, outOption, rendererOption, framesOption, partOption});
    const ChoiceOptions choiceOptions;
    choiceOptions.addTo(parser);
    parser.process(application);

    PictureChoices choices;
    QString choiceError;
    if (!choiceOptions.read(parser, choices, &choiceError)) {
        std::fprintf(stderr, "%s\n", qPrintable(choiceError));
        return 2;
    }

    bool timeValid = false;
    const double seconds = parser.value(timeOption).toDouble(&timeValid);
    const QSize size = SizeArgument::parse(parser.value(sizeOption));
    bool framesValid = false;
    const int frameCount = parser.value(framesOption).toInt(&framesValid);
    Renderer renderer = RendererChoice::standard;
    const bool rendererValid = !parser.isSet(rendererOption) || RendererTable::fromName(parser.value(rendererOption), renderer);
    PicturePart part(size);
    const bool partValid = !parser.isSet(partOption) || parsePart(parser.value(partOption), size, part);
    if (!timeValid || seconds < 0 || size.isEmpty() || !parser.isSet(outOption) || !rendererValid || !framesValid
        || frameCount < 1 || !partValid) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    OffscreenFrame frames(RendererChoice::choose(RendererChoice::standard, parser.value(rendererOption)));
    QImage frame;
    for (int i = 0; i < frameCount; ++i)
        frame = frames.draw(qRound64(seconds * 1000.0 + i * 1000.0 / 60.0), part, choices);
    if (frame.isNull()) {
        std::fputs("No OpenGL context could be made\n", stderr);
        return 1;
    }
    if (!frame.save(parser.value(outOption), "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(parser.value(outOption)));
        return 1;
    }
    return 0;
}
