// The animation drawn at a fraction of the widget's resolution and stretched
// over it, and the choice of that fraction on a software renderer.

#include "opengl/OpenGLRenderer.h"
#include "picture/FrameScale.h"
#include "session/AnimationSession.h"
#include "StillFrame.h"

#include "FrameAnalysis.h"
#include "RenderProbe.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <vector>

Q_DECLARE_METATYPE(AnimationSession::Thread)

class TestRenderFrameScale : public QObject
{
    Q_OBJECT

private slots:
    void shaderGetsTheScaledSize_data();
    void shaderGetsTheScaledSize();
    void scaledFrameMatchesTheShrunkFullFrame();
    void choice_data();
    void choice();
    void settlesWhereTheFrameCostAllows_data();
    void settlesWhereTheFrameCostAllows();
    void relearnsWhenTheSurfaceIsResized();
    void sessionFollowsItsHostsFrames_data();
    void sessionFollowsItsHostsFrames();
};

void TestRenderFrameScale::shaderGetsTheScaledSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QVector2D>("resolution");
    QTest::newRow("full") << 1.0 << QVector2D(400.f, 300.f);
    QTest::newRow("half") << 0.5 << QVector2D(200.f, 150.f);
    QTest::newRow("smallest") << 0.1 << QVector2D(40.f, 30.f);
    QTest::newRow("below the range: smallest") << 0.01 << QVector2D(40.f, 30.f);
    QTest::newRow("above the range: full") << 2.0 << QVector2D(400.f, 300.f);
}

// The whole widget is covered whatever the scale, and the program stays
// bound for the next frame.
void TestRenderFrameScale::shaderGetsTheScaledSize()
{
    QFETCH(double, scale);
    QFETCH(QVector2D, resolution);
    RenderProbe<QtLumora> widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(0);
    widget.setFrameScale(scale);
    const QImage frame = grabAt(widget, QSize(400, 300));
    QCOMPARE(widget.m_resolution, resolution);
    QVERIFY(widget.m_bProgramBound);
    QCOMPARE(frame.size(), QSize(400, 300));
    // The top corners show the gradient's dark top, not an empty surface.
    for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0)})
        QVERIFY2(qBlue(frame.pixel(corner)) > 0 && qBlue(frame.pixel(corner)) < 40, qPrintable(QString::number(frame.pixel(corner), 16)));
}

// Drawn at half the resolution the shader samples every other pixel, so the
// two pictures differ where the picture changes within a pixel: the smooth
// gradient by rounding (one step), the small sparkles' cores by much more,
// but only in a few pixels. Measured at 640 x 360 on Mesa's llvmpipe: mean
// difference 0.28 steps, 99th percentile 3, maximum 48. A picture that is
// not stretched over the whole widget, or drawn for another resolution,
// differs by tens of steps over most of the frame.
void TestRenderFrameScale::scaledFrameMatchesTheShrunkFullFrame()
{
    QtLumora widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(1500);
    const QImage full = grabAt(widget, QSize(640, 360));
    widget.setFrameScale(0.5);
    const QImage scaled = grabAt(widget, QSize(640, 360));

    const QSize small(320, 180);
    const QImage fullShrunk = full.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage scaledShrunk = scaled.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<int> distances;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x)
            distances.push_back(FrameAnalysis::channelDistance(fullShrunk.pixel(x, y), scaledShrunk.pixel(x, y)));
    }
    std::sort(distances.begin(), distances.end());
    const double mean = std::accumulate(distances.begin(), distances.end(), 0.0) / distances.size();
    const int percentile99 = distances[distances.size() * 99 / 100];
    QVERIFY2(mean <= 1.0, qPrintable(QString::number(mean)));
    QVERIFY2(percentile99 <= 8, qPrintable(QString::number(percentile99)));

    const QPointF fullCentre = FrameAnalysis::mainParticleCentre(fullShrunk);
    const QPointF scaledCentre = FrameAnalysis::mainParticleCentre(scaledShrunk);
    QVERIFY(!fullCentre.isNull());
    QVERIFY2((fullCentre - scaledCentre).manhattanLength() <= 1.5,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4").arg(scaledCentre.x()).arg(scaledCentre.y())
                            .arg(fullCentre.x()).arg(fullCentre.y())));
}

void TestRenderFrameScale::choice_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<double>("frameMilliseconds");
    QTest::addColumn<double>("currentScale");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("surfaces");
    QTest::addColumn<double>("scale");

    const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
    // The first measurement: the whole cost is taken to go with the pixels,
    // a quarter of the time, half the scale. The frame may use 0.9 of the
    // interval.
    QTest::newRow("a GPU draws at full resolution") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << 400.0 << 0.3 << 25 << 1 << 1.0;
    QTest::newRow("a GPU named like no software renderer") << "NVIDIA GeForce RTX 3060/PCIe/SSE2" << 90.0 << 1.0 << 25 << 1 << 1.0;
    QTest::newRow("llvmpipe four times too slow: half") << llvmpipe << 90.0 << 1.0 << 25 << 1 << 0.5;
    QTest::newRow("llvmpipe with time to spare: larger") << llvmpipe << 22.5 / 4 << 0.25 << 25 << 1 << 0.5;
    // Too small a move tells nothing of the parts of the cost: half instead,
    // or from the smallest scale twice it.
    QTest::newRow("llvmpipe keeping up exactly: half, to learn more") << llvmpipe << 22.5 << 0.4 << 25 << 1 << 0.2;
    QTest::newRow("llvmpipe too slow at the smallest: twice it, to learn more") << llvmpipe << 30.0 << 0.1 << 25 << 1 << 0.2;
    QTest::newRow("llvmpipe at full resolution with time to spare: unchanged") << llvmpipe << 10.0 << 1.0 << 25 << 1 << 1.0;
    QTest::newRow("softpipe, a slower interval") << "softpipe" << 360.0 << 0.5 << 100 << 1 << 0.25;
    QTest::newRow("swrast, upper case") << "Software Rasterizer SWRAST" << 90.0 << 1.0 << 25 << 1 << 0.5;
    QTest::newRow("hopelessly slow: the smallest") << llvmpipe << 5000.0 << 1.0 << 25 << 1 << 0.1;
    QTest::newRow("very fast: the largest") << llvmpipe << 0.2 << 0.1 << 25 << 1 << 1.0;
    QTest::newRow("no interval: as fast as possible") << llvmpipe << 10.0 << 0.5 << 0 << 1 << 0.1;
    QTest::newRow("nothing measured yet: unchanged") << llvmpipe << 0.0 << 0.3 << 25 << 1 << 0.3;
    QTest::newRow("a word that only contains the name") << "notllvmpipes" << 90.0 << 1.0 << 25 << 1 << 1.0;
    // Four surfaces drawn one after another: each may take a quarter.
    QTest::newRow("four surfaces, each too slow: half") << llvmpipe << 22.5 << 0.5 << 25 << 4 << 0.25;
    QTest::newRow("four surfaces, each taking the whole interval: half") << llvmpipe << 22.5 << 1.0 << 25 << 4 << 0.5;
    QTest::newRow("a GPU with four surfaces: full") << "NVIDIA GeForce RTX 3060/PCIe/SSE2" << 90.0 << 0.5 << 25 << 4 << 1.0;
}

void TestRenderFrameScale::choice()
{
    QFETCH(QString, renderer);
    QFETCH(double, frameMilliseconds);
    QFETCH(double, currentScale);
    QFETCH(int, interval);
    QFETCH(int, surfaces);
    QFETCH(double, scale);
    QCOMPARE(FrameScale().choose(OpenGLRenderer::isSoftware(renderer), frameMilliseconds, currentScale, interval, surfaces),
             scale);
}

void TestRenderFrameScale::settlesWhereTheFrameCostAllows_data()
{
    QTest::addColumn<double>("fixedMilliseconds");
    QTest::addColumn<double>("fullFrameMilliseconds");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("surfaces");
    QTest::addColumn<double>("settled");
    QTest::addColumn<double>("firstMilliseconds");

    // Measured on llvmpipe at 1920 x 1080 (the hack with --scale and --fps):
    // the tiles renderer 32 ms a frame at scale 0.1, 62 ms at full scale;
    // the processor renderer 9 and 98 ms. Showing the frame costs the same
    // at every scale. Where it alone misses the interval, the frame may take
    // one and a half times as long: (1.5 * 32 - 32) / 30 = 0.73 squared.
    QTest::newRow("tiles at 1920 x 1080, hack") << 32.0 << 30.0 << 25 << 1 << 0.73 << 0.0;
    QTest::newRow("tiles at 1920 x 1080, run mode") << 32.0 << 30.0 << 16 << 1 << 0.73 << 0.0;
    QTest::newRow("tiles on two such screens") << 32.0 << 30.0 << 16 << 2 << 0.73 << 0.0;
    // The fixed part within the interval: the interval counts.
    // (14.4 - 8) / 90 = 0.27 squared.
    QTest::newRow("processor at 1920 x 1080, run mode") << 8.0 << 90.0 << 16 << 1 << 0.27 << 0.0;
    QTest::newRow("the whole cost with the pixels") << 0.0 << 90.0 << 25 << 1 << 0.5 << 0.0;
    QTest::newRow("per-pixel shader: the smallest") << 30.0 << 2680.0 << 16 << 1 << FrameScale::minimum << 0.0;
    // The first frames slowed by a machine busy while the program started:
    // frames at a higher scale then come out faster than at the smallest.
    QTest::newRow("tiles after a slow start") << 32.0 << 30.0 << 25 << 1 << 0.73 << 300.0;
    QTest::newRow("small preview: full") << 0.5 << 3.0 << 16 << 1 << FrameScale::maximum << 0.0;
}

// A renderer whose frames cost fixed + fullFrame * scale^2, measured with a
// few percent of noise, as the widget measures them twice a second from the
// smallest scale on: the scale settles within a few measurements where the
// cost model says, and stays there.
void TestRenderFrameScale::settlesWhereTheFrameCostAllows()
{
    QFETCH(double, fixedMilliseconds);
    QFETCH(double, fullFrameMilliseconds);
    QFETCH(int, interval);
    QFETCH(int, surfaces);
    QFETCH(double, settled);
    QFETCH(double, firstMilliseconds);

    FrameScale chooser;
    double scale = FrameScale::minimum;
    QList<double> chosen;
    for (int measurement = 0; measurement < 12; ++measurement) {
        const double noise = measurement % 2 == 0 ? 1.03 : 0.97;
        const double frame = measurement == 0 && firstMilliseconds > 0
            ? firstMilliseconds
            : noise * (fixedMilliseconds + fullFrameMilliseconds * scale * scale);
        scale = chooser.choose(true, frame, scale, interval, surfaces);
        chosen << scale;
    }
    QString steps;
    for (double step : chosen)
        steps += QString::number(step, 'f', 3) + QLatin1Char(' ');
    for (int last = 6; last < chosen.size(); ++last)
        QVERIFY2(qAbs(chosen[last] - settled) <= 0.05, qPrintable(steps));
}

// A window of 960 x 540 that grows to 1920 x 1080: both parts of the tiles'
// cost become four times larger. What was measured for the small window says
// nothing of the large one; kept, it would first drive the scale far down.
void TestRenderFrameScale::relearnsWhenTheSurfaceIsResized()
{
    FrameScale chooser;
    double scale = FrameScale::minimum;
    const auto measure = [&](double fixedMilliseconds, double fullFrameMilliseconds) {
        scale = chooser.choose(true, fixedMilliseconds + fullFrameMilliseconds * scale * scale, scale, 25, 1);
    };
    chooser.setSurfaceSize(QSize(960, 540));
    for (int measurement = 0; measurement < 8; ++measurement)
        measure(8.0, 7.5);
    QCOMPARE(scale, FrameScale::maximum);

    chooser.setSurfaceSize(QSize(1920, 1080));
    QString steps;
    for (int measurement = 0; measurement < 6; ++measurement) {
        measure(32.0, 30.0);
        steps += QString::number(scale, 'f', 3) + QLatin1Char(' ');
        QVERIFY2(scale >= 0.5, qPrintable(steps));
    }
    QVERIFY2(qAbs(scale - 0.73) <= 0.05, qPrintable(steps));
}

void TestRenderFrameScale::sessionFollowsItsHostsFrames_data()
{
    QTest::addColumn<AnimationSession::Thread>("thread");
    QTest::newRow("widgets' shared thread") << AnimationSession::Thread::Shared;
    QTest::newRow("a Qt Quick window's own") << AnimationSession::Thread::Own;
}

// The rule as every host gets it: a session told of frames that cost the
// tiles' 32 + 30 ms at 1920 x 1080 settles where the chooser says, from the
// smallest scale on, with no host but the frames it is told of.
void TestRenderFrameScale::sessionFollowsItsHostsFrames()
{
    QFETCH(AnimationSession::Thread, thread);
    AnimationSession session(nullptr, Renderer::Cpu, thread);
    session.setFrameInterval(25);
    session.setSurfaceSize(QSize(1920, 1080));
    session.setShown(true);
    session.followFrameTime();
    QCOMPARE(session.frameScale(), FrameScale::minimum);

    QSignalSpy measured(&session, &AnimationSession::measured);
    QList<double> scales;
    QString steps;
    connect(&session, &AnimationSession::measured, this, [&] {
        scales << session.frameScale();
        steps += QString::number(session.frameScale(), 'f', 3) + QLatin1Char(' ');
    });
    QElapsedTimer waited;
    waited.start();
    while (measured.count() < 12 && waited.elapsed() < 120000) {
        const double scale = session.frameScale();
        session.frameShown(qint64((32.0 + 30.0 * scale * scale) * 1e6));
        QThread::msleep(2);
    }
    QCOMPARE(measured.count(), 12);
    for (int last = 6; last < scales.size(); ++last)
        QVERIFY2(qAbs(scales[last] - 0.73) <= 0.05, qPrintable(steps));
}

QTEST_MAIN(TestRenderFrameScale)
#include "test_render_frame_scale.moc"
