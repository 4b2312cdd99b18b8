// Renders the animation widget's picture at a given time and size into an
// opaque PNG:
//   lumora-frame --time 2.5 --size 800x450 --out frame.png [--renderer cpu]
// It needs an X display with OpenGL (scripts/xvfb.sh -- lumora-frame ...).

#include "core/QtApplication.h"
#include "render/RendererChoice.h"
#include "tools/FrameWidget.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cstdio>

namespace {

bool parseSize(const QString &text, QSize &size)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return !size.isEmpty();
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
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Widget size in pixels."),
                                        QStringLiteral("WxH"), QStringLiteral("800x450"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG file to write."), QStringLiteral("file"));
    const QCommandLineOption rendererOption(QStringLiteral("renderer"),
                                            QStringLiteral("shader, table or cpu (default: $LUMORA_RENDERER, else shader)."),
                                            QStringLiteral("name"));
    parser.addOptions({timeOption, sizeOption, outOption, rendererOption});
    parser.process(application);

    bool timeValid = false;
    const double seconds = parser.value(timeOption).toDouble(&timeValid);
    QSize size;
    RendererChoice::Renderer renderer = RendererChoice::Renderer::Shader;
    const bool rendererValid = !parser.isSet(rendererOption) || RendererChoice::fromName(parser.value(rendererOption), renderer);
    if (!timeValid || seconds < 0 || !parseSize(parser.value(sizeOption), size) || !parser.isSet(outOption)
        || !rendererValid) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    RendererChoice::choose(RendererChoice::Renderer::Shader, parser.value(rendererOption));
    FrameWidget widget(qRound64(seconds * 1000.0));
    const QImage frame = widget.renderFrame(size);
    if (!frame.save(parser.value(outOption), "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(parser.value(outOption)));
        return 1;
    }
    return 0;
}
