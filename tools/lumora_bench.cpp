// Measures how long a frame of the animation takes: the real widget, shown
// as a top-level window, against the same shaders drawn by a bare harness
// (an offscreen context, a framebuffer object and one quad), in one run:
//   lumora-bench [--frames N] [--size WxH]...
// Every frame ends with glFinish, so the times are the work done, not the
// work queued. With --renderers it measures instead the widget with each
// renderer (RendererTable's, the shader first), taking turns, and prints how many
// times cheaper than the shader's each one's frame is:
//   lumora-bench --renderers [--frames N] [--size WxH]...
// (a screen of 3840 x 2160 for that size: xvfb.sh -screen 0 3840x2160x24).
// With --chosen-scale it measures the frame rate at 1920 x 1080 with the
// scale the hack chooses by itself, for each renderer, next to the shader's
// at full resolution:
//   lumora-bench --chosen-scale [--seconds N]
// With --star-cost it measures the tiles and the shader with the most stars
// that can be chosen against the classic picture's, side by side:
//   lumora-bench --star-cost [--frames N] [--size WxH]...
// The picture's choices are the hack's options (--stars 300 ...).
// With --rest it measures the processor seconds the animation spends over
// N seconds while its window is seen and while it is covered by another:
//   lumora-bench --rest [--seconds N]
// It needs an X display of at least 1920 x 1080 with OpenGL
// (scripts/xvfb.sh -- lumora-bench).

#include "core/QtApplication.h"
#include "opengl/OpenGLRenderer.h"
#include "animation/QtLumora.h"
#include "opengl/QtOpenGLShaderProgram.h"
#include "opengl/RendererTable.h"
#include "tools/ChoiceOptions.h"
#include "tools/SizeArgument.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

const QList<QSize> defaultSizes{{320, 240}, {800, 600}, {1920, 1080}};
const int idleFrameIntervalMs = 3600 * 1000;

// The shader first: the others are measured against it.
std::vector<Renderer> allRenderers()
{
    std::vector<Renderer> renderers{Renderer::Shader};
    for (const RendererTable::Entry &entry : RendererTable::entries())
        if (entry.renderer != Renderer::Shader)
            renderers.push_back(entry.renderer);
    return renderers;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The animation widget, shown: a frame is one update of its view, up to the
// moment Qt has composed the widget's framebuffer into the window and
// swapped it to the screen (or the processor's picture is painted), followed
// by glFinish.
class WidgetFrames
{
public:
    WidgetFrames(const QSize &size, const PictureChoices &choices, Renderer renderer = Renderer::Shader)
        : m_widget(nullptr, Qt::FramelessWindowHint, renderer)
        , m_iSwaps(0)
    {
        m_widget.session().setChoices(choices);
        QObject::connect(&m_widget, &QtLumora::frameShown, [this] { ++m_iSwaps; });
        // Only the frames asked for below are drawn: several widgets take
        // turns, and one's timer must not add frames to another's time.
        m_widget.setFrameInterval(idleFrameIntervalMs);
        m_widget.setGeometry(QRect(QPoint(0, 0), size));
        m_widget.show();
        while (m_iSwaps == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    double frameMilliseconds()
    {
        QElapsedTimer timer;
        timer.start();
        const int swaps = m_iSwaps;
        m_widget.view()->update();
        while (m_iSwaps == swaps)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (auto *pView = qobject_cast<QOpenGLWidget *>(m_widget.view())) {
            pView->makeCurrent();
            pView->context()->functions()->glFinish();
            pView->doneCurrent();
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    QtLumora m_widget;
    int m_iSwaps;
};

// The bare harness: the same two shaders on a square drawn with immediate
// mode into a framebuffer object, with the widget's 4 samples (resolved
// into a plain texture, as the widget's framebuffer is) or with one.
class BareFrames
{
public:
    BareFrames(const QSize &size, int iSamples, const PictureChoices &choices)
        : m_size(size)
        , m_constants(choices.constants())
        , m_program(nullptr)
    {
        m_surface.create();
        m_context.create();
        m_context.makeCurrent(&m_surface);
        QOpenGLFramebufferObjectFormat format;
        format.setSamples(iSamples);
        m_pTarget.reset(new QOpenGLFramebufferObject(size, format));
        if (iSamples > 0)
            m_pResolved.reset(new QOpenGLFramebufferObject(size));
        m_program.addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/shader/vertex.glsl"));
        m_program.addShaderFromSourceFile(QOpenGLShader::Fragment, QStringLiteral(":/shader/fragment.glsl"));
        m_program.link();
        m_clock.start();
    }

    double frameMilliseconds()
    {
        QElapsedTimer timer;
        timer.start();
        m_context.makeCurrent(&m_surface);
        m_pTarget->bind();
        QOpenGLFunctions *gl = m_context.functions();
        gl->glViewport(0, 0, m_size.width(), m_size.height());
        m_program.bind();
        m_program.setPictureUniforms(float(m_clock.elapsed()) * 0.001f, m_size, m_constants);
        glBegin(GL_TRIANGLE_STRIP);
        glVertex2f(-1.f, -1.f);
        glVertex2f(-1.f, 1.f);
        glVertex2f(1.f, -1.f);
        glVertex2f(1.f, 1.f);
        glEnd();
        if (m_pResolved)
            QOpenGLFramebufferObject::blitFramebuffer(m_pResolved.data(), m_pTarget.data());
        gl->glFinish();
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    QSize m_size;
    ModelConstants m_constants;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    QScopedPointer<QOpenGLFramebufferObject> m_pTarget;
    QScopedPointer<QOpenGLFramebufferObject> m_pResolved;
    QtOpenGLShaderProgram m_program;
    QElapsedTimer m_clock;
};

// Runs the event loop, which sleeps while nothing happens.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor seconds of the whole process, the renderer's threads included,
// over milliseconds of running the event loop.
double processorSecondsOver(int milliseconds)
{
    const std::clock_t start = std::clock();
    runFor(milliseconds);
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

// The animation at full resolution, seen and then under a window that covers
// it: the second time it should rest.
void compareRest(int seconds, const PictureChoices &choices)
{
    QtLumora widget(nullptr, Qt::FramelessWindowHint);
    widget.session().setChoices(choices);
    widget.setGeometry(0, 0, 640, 360);
    widget.show();
    runFor(2000);
    const double seen = processorSecondsOver(seconds * 1000);

    QWidget cover(nullptr, Qt::FramelessWindowHint);
    cover.setGeometry(0, 0, 800, 600);
    cover.show();
    // The frame under way when the cover came is finished first.
    runFor(2000);
    const double covered = processorSecondsOver(seconds * 1000);

    std::printf("processor seconds over %d s, 640 x 360 at full resolution\n", seconds);
    std::printf("%-20s %8.2f\n%-20s %8.2f\n", "window seen", seen, "window covered", covered);
    std::printf("covered / seen: %.3f\n", covered / seen);
}

// The widget at 1920 x 1080 as the hack runs it when no scale is given: at
// its own pace, the scale following the frame time. After a settling time,
// the frames that reach the screen are counted.
struct ChosenScaleRun
{
    double fps;
    double scale;
    double milliseconds;
};

ChosenScaleRun runAtChosenScale(Renderer renderer, int seconds, const PictureChoices &choices)
{
    QtLumora widget(nullptr, Qt::FramelessWindowHint, renderer);
    widget.session().setChoices(choices);
    widget.setGeometry(QRect(QPoint(0, 0), QSize(1920, 1080)));
    widget.followFrameTime();
    int swaps = 0;
    QObject::connect(&widget, &QtLumora::frameShown, [&swaps] { ++swaps; });
    double lastMilliseconds = 0.0;
    QObject::connect(&widget.session(), &AnimationSession::measured,
                     [&lastMilliseconds](double, double ms) { lastMilliseconds = ms; });
    widget.show();

    runFor(seconds * 1000 / 2);
    const int swapsBefore = swaps;
    QElapsedTimer clock;
    clock.start();
    runFor(seconds * 1000);
    return {(swaps - swapsBefore) * 1000.0 / clock.elapsed(), widget.frameScale(), lastMilliseconds};
}

void compareChosenScale(int seconds, const PictureChoices &choices)
{
    const OpenGLRenderer::Capabilities openGL = OpenGLRenderer::probe();
    std::printf("OpenGL renderer: %s; %d threads\n", qPrintable(openGL.sRenderer), QThread::idealThreadCount());
    std::printf("%-24s %10s %8s %14s\n", "1920 x 1080", "fps", "scale", "ms per frame");
    double shaderFps = 0.0;
    for (Renderer renderer : allRenderers()) {
        const QString name = RendererTable::name(renderer);
        const ChosenScaleRun run = runAtChosenScale(renderer, seconds, choices);
        if (renderer == Renderer::Shader)
            shaderFps = run.fps;
        std::printf("%-24s %10.2f %8.2f %14.1f\n", qPrintable(name + QStringLiteral(", chosen scale")), run.fps,
                    run.scale, run.milliseconds);
        std::fflush(stdout);
    }

    WidgetFrames full(QSize(1920, 1080), choices);
    full.frameMilliseconds();
    const double fullMilliseconds = full.frameMilliseconds();
    const double fullFps = 1000.0 / fullMilliseconds;
    std::printf("%-24s %10.2f %8.2f %14.1f\n", "shader, full resolution", fullFps, 1.0, fullMilliseconds);
    std::printf("frame rate ratio shader chosen / full: %.1f\n", shaderFps / fullFps);
}

// The frame times of the widgets, after one frame each to warm up, taking
// turns frame by frame, so that a change in the machine's load hits them
// alike.
std::vector<std::vector<double>> takingTurns(const std::vector<std::unique_ptr<WidgetFrames>> &widgets, int frames)
{
    std::vector<std::vector<double>> times(widgets.size());
    for (const auto &widget : widgets)
        widget->frameMilliseconds();
    for (int i = 0; i < frames; ++i)
        for (std::size_t w = 0; w < widgets.size(); ++w)
            times[w].push_back(widgets[w]->frameMilliseconds());
    return times;
}

// The widget with each renderer at each size, at full resolution, taking
// turns frame by frame; each renderer's median, and the shader's over it.
void compareRenderers(const QList<QSize> &sizes, int frames, const PictureChoices &choices)
{
    std::printf("OpenGL renderer: %s; %d threads\n", qPrintable(OpenGLRenderer::name()), QThread::idealThreadCount());
    std::printf("%-11s", "size");
    for (Renderer renderer : allRenderers())
        std::printf(" %10s ms", qPrintable(RendererTable::name(renderer)));
    for (Renderer renderer : allRenderers())
        if (renderer != Renderer::Shader)
            std::printf(" %13s", qPrintable(QStringLiteral("shader/") + RendererTable::name(renderer)));
    std::printf("\n");
    for (const QSize &size : sizes) {
        std::vector<std::unique_ptr<WidgetFrames>> widgets;
        for (Renderer renderer : allRenderers())
            widgets.emplace_back(new WidgetFrames(size, choices, renderer));
        const std::vector<std::vector<double>> times = takingTurns(widgets, frames);
        std::printf("%4d x %-4d", size.width(), size.height());
        for (const std::vector<double> &rendererTimes : times)
            std::printf(" %13.2f", median(rendererTimes));
        for (std::size_t w = 1; w < times.size(); ++w)
            std::printf(" %13.2f", median(times[0]) / median(times[w]));
        std::printf("\n");
        std::fflush(stdout);
    }
}

// The tiles' frame with the most stars that can be chosen against the
// classic picture's, and the shader's likewise, taking turns frame by frame:
// the tiles' cost should grow no faster than the stars.
void compareStarCost(const QList<QSize> &sizes, int frames)
{
    const int most = int(SettingsTable::setting(SettingKey::Stars).maximum);
    PictureChoices crowded;
    crowded.stars = most;
    const int classic = PictureChoices().stars;
    std::printf("OpenGL renderer: %s; %d threads; %d stars against %d: %.2f times the stars\n",
                qPrintable(OpenGLRenderer::name()), QThread::idealThreadCount(), most, classic, double(most) / classic);
    std::printf("%-11s %10s %10s %8s %10s %10s %8s\n", "size", "tiles ms", "crowded", "ratio", "shader ms", "crowded",
                "ratio");
    for (const QSize &size : sizes) {
        std::vector<std::unique_ptr<WidgetFrames>> widgets;
        for (Renderer renderer : {Renderer::Tiles, Renderer::Shader})
            for (const PictureChoices &choices : {PictureChoices(), crowded})
                widgets.emplace_back(new WidgetFrames(size, choices, renderer));
        const std::vector<std::vector<double>> times = takingTurns(widgets, frames);
        std::printf("%4d x %-4d", size.width(), size.height());
        for (std::size_t w = 0; w < times.size(); w += 2)
            std::printf(" %10.2f %10.2f %8.2f", median(times[w]), median(times[w + 1]),
                        median(times[w + 1]) / median(times[w]));
        std::printf("\n");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QtApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Milliseconds per frame of the animation widget and of the bare shader."));
    parser.addHelpOption();
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("Frames timed per size and way."),
                                          QStringLiteral("N"), QStringLiteral("9"));
    parser.addOption(framesOption);
    const QCommandLineOption chosenScaleOption(QStringLiteral("chosen-scale"),
                                               QStringLiteral("Frame rate at the scale chosen on software OpenGL next to full resolution."));
    parser.addOption(chosenScaleOption);
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Seconds of frames counted at the chosen scale."),
                                           QStringLiteral("N"), QStringLiteral("10"));
    parser.addOption(secondsOption);
    const QCommandLineOption restOption(QStringLiteral("rest"),
                                        QStringLiteral("Processor seconds with the window seen next to covered."));
    parser.addOption(restOption);
    const QCommandLineOption renderersOption(QStringLiteral("renderers"),
                                             QStringLiteral("Milliseconds per frame of %1 side by side.").arg(RendererTable::names()));
    parser.addOption(renderersOption);
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("A size to time, WxH (may be repeated; default: 320x240, 800x600 and 1920x1080)."),
                                        QStringLiteral("WxH"));
    parser.addOption(sizeOption);
    const QCommandLineOption starCostOption(
        QStringLiteral("star-cost"), QStringLiteral("Time the tiles and the shader with the most stars against the classic picture's."));
    parser.addOption(starCostOption);
    const ChoiceOptions choiceOptions;
    choiceOptions.addTo(parser);
    parser.process(application);
    PictureChoices choices;
    QString choiceError;
    if (!choiceOptions.read(parser, choices, &choiceError)) {
        std::fprintf(stderr, "%s\n", qPrintable(choiceError));
        return 2;
    }
    if (parser.isSet(restOption)) {
        compareRest(qMax(1, parser.value(secondsOption).toInt()), choices);
        return 0;
    }
    if (parser.isSet(chosenScaleOption)) {
        compareChosenScale(qMax(1, parser.value(secondsOption).toInt()), choices);
        return 0;
    }
    const int frames = qMax(1, parser.value(framesOption).toInt());
    QList<QSize> sizes;
    for (const QString &text : parser.values(sizeOption)) {
        const QSize size = SizeArgument::parse(text);
        if (size.isEmpty())
            parser.showHelp(2);
        sizes << size;
    }
    if (sizes.isEmpty())
        sizes = defaultSizes;
    if (parser.isSet(renderersOption)) {
        compareRenderers(sizes, frames, choices);
        return 0;
    }
    if (parser.isSet(starCostOption)) {
        compareStarCost(sizes, frames);
        return 0;
    }

    std::printf("%-11s %12s %14s %14s %10s %10s\n", "size", "widget ms", "bare 4x ms", "bare 1x ms", "w / b 4x", "w / b 1x");
    for (const QSize &size : sizes) {
        WidgetFrames widget(size, choices);
        BareFrames bareMultisampled(size, 4, choices);
        BareFrames bareSingle(size, 0, choices);
        std::vector<double> widgetTimes, multisampledTimes, singleTimes;
        // One frame of each to warm up, then the three take turns, so that
        // a change in the machine's load hits them alike.
        widget.frameMilliseconds();
        bareMultisampled.frameMilliseconds();
        bareSingle.frameMilliseconds();
        for (int i = 0; i < frames; ++i) {
            widgetTimes.push_back(widget.frameMilliseconds());
            multisampledTimes.push_back(bareMultisampled.frameMilliseconds());
            singleTimes.push_back(bareSingle.frameMilliseconds());
        }
        const double w = median(widgetTimes);
        const double m = median(multisampledTimes);
        const double s = median(singleTimes);
        std::printf("%4d x %-4d %12.2f %14.2f %14.2f %10.3f %10.3f\n", size.width(), size.height(), w, m, s, w / m, w / s);
        std::fflush(stdout);
    }
    return 0;
}
