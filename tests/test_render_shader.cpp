// The particle shader, rendered by the animation widget on Mesa's software
// rasterizer and compared with a model of the picture computed on the CPU.
//
// How close the two can be: the pseudo-random numbers are
// fract(sin(x * 12.989) * 43758.545) with arguments of up to 17,000 radians.
// Mesa's sine is off from the C library's by one unit in the last place for
// about a fifth of the draws, and the factor of 43758 turns that into a
// difference of up to 0.004 in the random number. A particle's start time,
// life time, speed and sparkle then differ slightly, so its star can land a
// pixel or two away from the model's (a few more after many runs). The main
// particle and the background use no random numbers and match to the
// rounding of the 8-bit colour. The particles are compared with a tolerance
// for those small shifts, and besides, the frame must fit the model better
// than it fits the model with any one constant nudged: a systematic change
// moves every particle, while the sine's last bits move a few.

#include "core/QtApplication.h"
#include "picture/ShaderTime.h"
#include "StillFrame.h"

#include "FrameAnalysis.h"
#include "FrameComparison.h"
#include "RenderProbe.h"
#include "picture/ParticleModel.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>

#include <cmath>
#include <functional>

using ConstantsChange = std::function<void(ModelConstants &)>;
Q_DECLARE_METATYPE(ConstantsChange)

namespace {

// A widget whose frames keep the alpha the shader wrote (the animation's own
// framebuffer has none).
class AlphaFrameWidget : public QtLumora
{
public:
    explicit AlphaFrameWidget(qint64 iMilliseconds)
        : QtLumora(nullptr, Qt::WindowFlags())
    {
        clock().stopAt(iMilliseconds);
        QOpenGLWidget *pView = openGLView(*this);
        QSurfaceFormat withAlpha = pView->format();
        withAlpha.setAlphaBufferSize(8);
        pView->setFormat(withAlpha);
        pView->setTextureFormat(GL_RGBA8);
    }
};

// The strongest channel of some light, in 8-bit levels.
float levels(const ParticleModel::Colour &light)
{
    return qMax(qMax(std::abs(light.r), std::abs(light.g)), std::abs(light.b)) * 255.f;
}

int byteOf(float channel)
{
    return int(std::lround(qBound(0.f, channel, 1.f) * 255.f));
}

// A constant of the particles, with the share by which the fit test nudges
// it: enough to move the picture beyond what the sine's last bits move.
struct Nudge
{
    const char *name;
    float ModelConstants::*member;
    float share;
};

const Nudge nudges[] = {
    {"part_max_mov", &ModelConstants::maxMove, 0.05f},
    {"gravitation", &ModelConstants::gravitation, 0.05f},
    {"part_life_time_min", &ModelConstants::lifeTimeMin, 0.05f},
    {"part_life_time_max", &ModelConstants::lifeTimeMax, 0.05f},
    {"part_timefact_min", &ModelConstants::timefactMin, 0.05f},
    {"part_timefact_max", &ModelConstants::timefactMax, 0.05f},
    {"start_time", &ModelConstants::startTime, 0.05f},
    {"grow_time_factor", &ModelConstants::growTimeFactor, 0.05f},
    {"part_spark_max_int", &ModelConstants::sparkMaxIntensity, 0.2f},
    {"part_spark_min_freq", &ModelConstants::sparkMinFrequency, 0.05f},
    {"part_spark_max_freq", &ModelConstants::sparkMaxFrequency, 0.05f},
    {"part_spark_time_freq_fact", &ModelConstants::sparkTimeFrequencyFactor, 0.05f},
    {"part_min_hue", &ModelConstants::minHue, 0.05f},
    {"part_max_hue", &ModelConstants::maxHue, 0.05f},
    {"part_min_saturation", &ModelConstants::minSaturation, 0.05f},
    {"part_max_saturation", &ModelConstants::maxSaturation, 0.05f},
    {"particle saturation factor 0.45", &ModelConstants::saturationFactor, 0.05f},
    {"particle diagonal 0.707", &ModelConstants::particleDiagonal, 0.05f},
};

// How far apart two points in the shader's coordinates lie on a surface of
// the given width, in pixels.
float pixelsApart(ParticleModel::Vec2 a, ParticleModel::Vec2 b, float width)
{
    return std::hypot(a.x - b.x, a.y - b.y) * width;
}

} // namespace

class TestRenderShader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void modelMatchesTheStatedFigures();
    void backgroundAtTheEdges_data();
    void backgroundAtTheEdges();
    void mainParticle_data();
    void mainParticle();
    void alphaIsZero();
    void widgetFramesAreOpaque();
    void samePixelsForSameInputs();
    void programUnboundBetweenFramesIsBoundAgain();
    void heightDoesNotMoveThePicture_data();
    void heightDoesNotMoveThePicture();
    void particlesMatchTheModel_data();
    void particlesMatchTheModel();
    void particlesFitTheModelBest_data();
    void particlesFitTheModelBest();
    void consecutiveMillisecondsAreDistinctFrames_data();
    void consecutiveMillisecondsAreDistinctFrames();
    void mainParticleCarriesOnAcrossTheWrap_data();
    void mainParticleCarriesOnAcrossTheWrap();

private:
    QScopedPointer<QtLumora> m_pWidget;
};

void TestRenderShader::initTestCase()
{
    m_pWidget.reset(new QtLumora(nullptr, Qt::WindowFlags()));
    m_pWidget->clock().stopAt(0);
}

// The model is the reference for everything below, so first its own figures:
// the main particle's start point, the bounds of its path and its core.
void TestRenderShader::modelMatchesTheStatedFigures()
{
    const ParticleModel::Vec2 start = ParticleModel::mainParticleCentre(0.f);
    QVERIFY(std::abs(start.x - 0.8319f) < 1e-4f);
    QVERIFY(std::abs(start.y - 0.2942f) < 1e-4f);

    float minX = 1.f, maxX = 0.f, minY = 1.f, maxY = 0.f;
    for (int step = 0; step <= 400000; ++step) {
        const ParticleModel::Vec2 c = ParticleModel::mainParticleCentre(float(step) * 0.01f);
        minX = qMin(minX, c.x);
        maxX = qMax(maxX, c.x);
        minY = qMin(minY, c.y);
        maxY = qMax(maxY, c.y);
    }
    const QString bounds = QStringLiteral("x %1..%2, y %3..%4").arg(minX).arg(maxX).arg(minY).arg(maxY);
    QVERIFY2(minX >= 0.144f - 1e-5f && maxX <= 0.876f + 1e-5f, qPrintable(bounds));
    QVERIFY2(minY >= 0.03375f - 1e-5f && maxY <= 0.55125f + 1e-5f, qPrintable(bounds));
    // Over 4000 seconds the path comes close to every bound.
    QVERIFY2(minX < 0.154f && maxX > 0.866f && minY < 0.04375f && maxY > 0.54125f, qPrintable(bounds));

    const float core = ParticleModel::starIntensity(start, start, 0.7071f);
    QVERIFY(std::abs(core - 154.67f) < 0.01f);
}

void TestRenderShader::backgroundAtTheEdges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("green");
    QTest::addColumn<float>("blue");

    // 1920 x 1080: the top edge is at v = 0.5625, the bottom one at 0.
    QTest::newRow("top edge") << 0 << 0.00625f << 0.0875f;
    QTest::newRow("bottom edge") << 1079 << 0.1f << 0.2f;
}

// Along the edge, wherever the model puts less than half a level of light,
// the pixel is the background within that light and the rounding to 8 bits.
void TestRenderShader::backgroundAtTheEdges()
{
    QFETCH(int, row);
    QFETCH(float, green);
    QFETCH(float, blue);

    const QSize size(1920, 1080);
    const qint64 milliseconds = 1200;
    static QImage frame;
    if (frame.isNull()) {
        m_pWidget->clock().stopAt(milliseconds);
        frame = grabAt(*m_pWidget, size);
    }
    const ParticleModel model(ShaderTime::seconds(milliseconds));
    const float v = (float(size.height() - 1 - row) + 0.5f) / float(size.width());

    int checked = 0;
    float offsetSum = 0.f;
    for (int x = 0; x < size.width(); ++x) {
        const ParticleModel::Vec2 uv = {(float(x) + 0.5f) / float(size.width()), v};
        const ParticleModel::Colour p = model.particlesLight(uv);
        const ParticleModel::Colour m = model.mainParticleLight(uv);
        if (levels({p.r + m.r, p.g + m.g, p.b + m.b}) >= 0.5f)
            continue;
        ++checked;
        const QRgb pixel = frame.pixel(x, row);
        const float greenOffset = float(qGreen(pixel)) - green * 255.f;
        const float blueOffset = float(qBlue(pixel)) - blue * 255.f;
        QVERIFY2(qRed(pixel) <= 1 && std::abs(greenOffset) <= 1.f && std::abs(blueOffset) <= 1.f,
                 qPrintable(QStringLiteral("pixel %1: %2").arg(x).arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'))));
        offsetSum += greenOffset + blueOffset;
    }
    // Rounding moves single pixels by up to half a level, not all of them.
    QVERIFY2(std::abs(offsetSum / float(2 * checked)) <= 0.5f, qPrintable(QString::number(offsetSum / float(2 * checked))));
    QVERIFY2(checked >= size.width() / 10, qPrintable(QString::number(checked)));
}

void TestRenderShader::mainParticle_data()
{
    QTest::addColumn<qint64>("milliseconds");

    QTest::newRow("start") << qint64(0);
    QTest::newRow("0.9 s") << qint64(900);
    QTest::newRow("2.2 s") << qint64(2200);
    QTest::newRow("5 s") << qint64(5000);
    QTest::newRow("13.7 s") << qint64(13700);
    QTest::newRow("one hour") << qint64(3600000);
}

// The main particle uses no random numbers: its place, its clamped core and
// its halo match the model closely.
void TestRenderShader::mainParticle()
{
    QFETCH(qint64, milliseconds);

    const QSize size(480, 270);
    m_pWidget->clock().stopAt(milliseconds);
    const QImage frame = grabAt(*m_pWidget, size);
    const float time = ShaderTime::seconds(milliseconds);
    const ParticleModel model(time);

    const ParticleModel::Vec2 centre = ParticleModel::mainParticleCentre(time);
    const QPointF expected = FrameAnalysis::imagePoint(centre.x, centre.y, size);
    const QPointF found = FrameAnalysis::mainParticleCentre(frame);
    QVERIFY2((found - expected).manhattanLength() <= 1.0,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4").arg(found.x()).arg(found.y()).arg(expected.x()).arg(expected.y())));
    // The core's value is clamped to 1 before the colour wheel, whose
    // saturation of about 0.18 leaves every channel above 0.77.
    const QRgb core = frame.pixel(int(expected.x()), int(expected.y()));
    QVERIFY2(qRed(core) >= 196 && qGreen(core) >= 196 && qBlue(core) >= 196, qPrintable(QString::number(core & 0xffffff, 16)));

    // Where the main particle gives at least 8 levels of light and the
    // particles less than 3, the pixel matches the model within 2 levels.
    int compared = 0;
    const int reach = 60;
    for (int y = qMax(0, int(expected.y()) - reach); y < qMin(size.height(), int(expected.y()) + reach); ++y) {
        for (int x = qMax(0, int(expected.x()) - reach); x < qMin(size.width(), int(expected.x()) + reach); ++x) {
            const ParticleModel::Vec2 fragCoord = {float(x) + 0.5f, float(size.height() - 1 - y) + 0.5f};
            const ParticleModel::Vec2 uv = {fragCoord.x / float(size.width()), fragCoord.y / float(size.width())};
            if (levels(model.mainParticleLight(uv)) < 8.f || levels(model.particlesLight(uv)) >= 3.f)
                continue;
            ++compared;
            const ParticleModel::Colour c = model.pixel(fragCoord, size);
            const QRgb wanted = qRgb(byteOf(c.r), byteOf(c.g), byteOf(c.b));
            QVERIFY2(FrameAnalysis::channelDistance(frame.pixel(x, y), wanted) <= 2,
                     qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4").arg(x).arg(y)
                                    .arg(frame.pixel(x, y) & 0xffffff, 6, 16).arg(wanted & 0xffffff, 6, 16)));
        }
    }
    QVERIFY2(compared > 300, qPrintable(QString::number(compared)));
}

// The animation's frames are opaque whatever alpha the shader wrote: where a
// compositor blends windows by their alpha the desktop would show through.
void TestRenderShader::widgetFramesAreOpaque()
{
    QtLumora widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(2500);
    QOpenGLWidget *pView = openGLView(widget);
    QSurfaceFormat withAlpha = pView->format();
    withAlpha.setAlphaBufferSize(8);
    pView->setFormat(withAlpha);
    pView->resize(160, 90);
    const QImage frame = pView->grabFramebuffer();
    QCOMPARE(frame.size(), QSize(160, 90));
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            QCOMPARE(qAlpha(frame.pixel(x, y)), 255);
    }
}

void TestRenderShader::alphaIsZero()
{
    AlphaFrameWidget widget(2500);
    QOpenGLWidget *pView = openGLView(widget);
    pView->resize(160, 90);
    const QImage frame = pView->grabFramebuffer();
    QCOMPARE(frame.size(), QSize(160, 90));
    QVERIFY(frame.hasAlphaChannel());
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            QCOMPARE(qAlpha(frame.pixel(x, y)), 0);
            lit += (frame.pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
        }
    }
    QVERIFY(lit > 160 * 80);
}

void TestRenderShader::samePixelsForSameInputs()
{
    const QSize size(320, 180);
    m_pWidget->clock().stopAt(1234);
    const QImage first = grabAt(*m_pWidget, size);
    m_pWidget->clock().stopAt(4321);
    const QImage other = grabAt(*m_pWidget, size);
    m_pWidget->clock().stopAt(1234);
    const QImage again = grabAt(*m_pWidget, size);
    QtLumora anotherWidget(nullptr, Qt::WindowFlags());
    anotherWidget.clock().stopAt(1234);
    const QImage fromAnotherWidget = grabAt(anotherWidget, size);

    QVERIFY(first != other);
    QVERIFY(first == again);
    QVERIFY(first == fromAnotherWidget);
}

// Qt may bind programs of its own in the widget's context between frames
// (Qt 6.8 does before the first one); the square must still be drawn by the
// animation's program, not in the fixed-function pipeline's white.
void TestRenderShader::programUnboundBetweenFramesIsBoundAgain()
{
    const QSize size(320, 180);
    m_pWidget->clock().stopAt(2500);
    const QImage reference = grabAt(*m_pWidget, size);
    openGLView(*m_pWidget)->makeCurrent();
    QOpenGLContext::currentContext()->functions()->glUseProgram(0);
    openGLView(*m_pWidget)->doneCurrent();
    QCOMPARE(grabAt(*m_pWidget, size), reference);
}

void TestRenderShader::heightDoesNotMoveThePicture_data()
{
    QTest::addColumn<int>("height");

    QTest::newRow("taller") << 260;
    QTest::newRow("taller than wide") << 500;
    QTest::newRow("lower") << 60;
}

// The picture hangs from the bottom edge: a different height only crops or
// extends it at the top.
void TestRenderShader::heightDoesNotMoveThePicture()
{
    QFETCH(int, height);

    m_pWidget->clock().stopAt(2200);
    const QImage reference = grabAt(*m_pWidget, QSize(320, 180));
    const QImage frame = grabAt(*m_pWidget, QSize(320, height));
    const int shared = qMin(180, height);
    QCOMPARE(frame.copy(0, height - shared, 320, shared), reference.copy(0, 180 - shared, 320, shared));
}

void TestRenderShader::particlesMatchTheModel_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QSize>("size");

    QTest::newRow("0.5 s") << qint64(500) << QSize(480, 270);
    QTest::newRow("3 s") << qint64(3000) << QSize(480, 270);
    QTest::newRow("4.1 s") << qint64(4100) << QSize(480, 270);
    // Above 0.6 of the width the green background is negative and darkens
    // the particles' light; above 1 the blue is too.
    QTest::newRow("taller than wide, 2.2 s") << qint64(2200) << QSize(240, 400);
}

void TestRenderShader::particlesMatchTheModel()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QSize, size);

    m_pWidget->clock().stopAt(milliseconds);
    const QImage frame = grabAt(*m_pWidget, size);
    const QImage model = ParticleModel(ShaderTime::seconds(milliseconds)).frame(size);

    // One pixel in 2000 may stray: a random number that the sine's last
    // bit carries across a whole number changes one particle completely.
    const int outside = FrameComparison::pixelsOutsideModel(frame, model);
    const int allowed = size.width() * size.height() / 2000;
    QVERIFY2(outside <= allowed, qPrintable(QStringLiteral("%1 pixels outside, %2 allowed").arg(outside).arg(allowed)));
}

void TestRenderShader::particlesFitTheModelBest_data()
{
    QTest::addColumn<ConstantsChange>("change");

    for (const Nudge &nudge : nudges) {
        for (float factor : {1.f - nudge.share, 1.f + nudge.share}) {
            const QString name = QStringLiteral("%1 x %2").arg(QLatin1String(nudge.name)).arg(double(factor));
            float ModelConstants::*member = nudge.member;
            QTest::newRow(qPrintable(name)) << ConstantsChange([member, factor](ModelConstants &k) { k.*member *= factor; });
        }
    }
    QTest::newRow("particle 0 drawn") << ConstantsChange([](ModelConstants &k) { k.firstParticle = 0; });
    QTest::newRow("particle 89 left out") << ConstantsChange([](ModelConstants &k) { k.particleEnd = 89; });
}

// The rendered frame differs from the model less than from the model with a
// constant changed; by at least half a per cent, well above what rounding
// moves, and below the 1.1 % that the least telling nudge costs.
void TestRenderShader::particlesFitTheModelBest()
{
    QFETCH(ConstantsChange, change);

    const QSize size(480, 270);
    const qint64 milliseconds = 4100;
    static QImage frame;
    static qint64 bestDifference = 0;
    if (frame.isNull()) {
        m_pWidget->clock().stopAt(milliseconds);
        frame = grabAt(*m_pWidget, size);
        bestDifference = FrameAnalysis::totalDifference(frame, ParticleModel(ShaderTime::seconds(milliseconds)).frame(size));
    }
    ModelConstants changed;
    change(changed);
    const qint64 difference = FrameAnalysis::totalDifference(frame, ParticleModel(ShaderTime::seconds(milliseconds), changed).frame(size));
    QVERIFY2(difference > bestDifference + bestDifference / 200,
             qPrintable(QStringLiteral("%1 with the change, %2 without").arg(difference).arg(bestDifference)));
}

void TestRenderShader::consecutiveMillisecondsAreDistinctFrames_data()
{
    QTest::addColumn<qint64>("milliseconds");

    QTest::newRow("5 s") << qint64(5000);
    QTest::newRow("a day") << qint64(86400000);
    QTest::newRow("three days") << qint64(259200000);
}

// A long run still moves on every millisecond: no two of eight consecutive
// milliseconds give the same picture.
void TestRenderShader::consecutiveMillisecondsAreDistinctFrames()
{
    QFETCH(qint64, milliseconds);

    const QSize size(480, 270);
    QVector<QImage> frames;
    for (qint64 step = 0; step < 8; ++step) {
        m_pWidget->clock().stopAt(milliseconds + step);
        const QImage frame = grabAt(*m_pWidget, size);
        for (int earlier = 0; earlier < frames.size(); ++earlier)
            QVERIFY2(frame != frames.at(earlier), qPrintable(QStringLiteral("%1 ms and %2 ms look the same")
                                                                   .arg(milliseconds + earlier).arg(milliseconds + step)));
        frames.append(frame);
    }
}

void TestRenderShader::mainParticleCarriesOnAcrossTheWrap_data()
{
    QTest::addColumn<int>("wrap");

    QTest::newRow("after 50 minutes") << 0;
    QTest::newRow("about a day") << 28;
    QTest::newRow("about three days") << 86;
    QTest::newRow("about a year") << 10500;
}

// Where the time steps back, the main particle goes on along its path: the
// frame interval across the wrap moves it no further than the frame
// intervals on either side, and it lands where the path without the wrap
// would have taken it, within a pixel of a 3840 pixel wide screen (beyond
// the single-precision rounding of the time just before the wrap, which
// the first 50 minutes show as well).
void TestRenderShader::mainParticleCarriesOnAcrossTheWrap()
{
    QFETCH(int, wrap);

    const qint64 frameMilliseconds = 25;
    const double wrapAt = 3000.0 + wrap * ShaderTime::wrapSeconds();
    const qint64 firstAfter = qint64(std::ceil(wrapAt * 1000.0));
    const qint64 times[4] = {firstAfter - 2 * frameMilliseconds, firstAfter - frameMilliseconds, firstAfter,
                             firstAfter + frameMilliseconds};
    QVERIFY(ShaderTime::seconds(times[2]) < ShaderTime::seconds(times[1]));

    const float screenWidth = 3840.f;
    ParticleModel::Vec2 modelled[4];
    for (int i = 0; i < 4; ++i)
        modelled[i] = ParticleModel::mainParticleCentre(ShaderTime::seconds(times[i]));
    const float usualStep = qMax(pixelsApart(modelled[0], modelled[1], screenWidth),
                                 pixelsApart(modelled[2], modelled[3], screenWidth));
    const float stepAcross = pixelsApart(modelled[1], modelled[2], screenWidth);
    const float unwrapped = float(double(ShaderTime::seconds(times[1])) + frameMilliseconds * 0.001);
    const float offPath = pixelsApart(modelled[2], ParticleModel::mainParticleCentre(unwrapped), screenWidth);
    const QString modelReport = QStringLiteral("steps of %1 px, %2 px across the wrap, %3 px off the path")
                                    .arg(usualStep).arg(stepAcross).arg(offPath);
    qInfo("%s", qPrintable(modelReport));
    QVERIFY2(stepAcross <= usualStep + 1.f, qPrintable(modelReport));
    QVERIFY2(offPath <= 1.f, qPrintable(modelReport));
    // The colour wheel goes on too: every channel of the main particle's hue
    // within a twentieth of an 8-bit level of where it would have been.
    const float hueTurnsPerSecond = 0.035f;
    for (float offset : {0.f, 2.f / 3.f, 1.f / 3.f}) {
        const float wrapped = std::cos(6.28319f * (hueTurnsPerSecond * ShaderTime::seconds(times[2]) + offset));
        const float onward = std::cos(6.28319f * (hueTurnsPerSecond * unwrapped + offset));
        QVERIFY2(std::abs(wrapped - onward) * 255.f < 0.05f, qPrintable(QStringLiteral("%1 instead of %2").arg(wrapped).arg(onward)));
    }

    // The rendered frames show the same.
    const QSize size(960, 540);
    QPointF found[4];
    for (int i = 0; i < 4; ++i) {
        m_pWidget->clock().stopAt(times[i]);
        found[i] = FrameAnalysis::mainParticleCentre(grabAt(*m_pWidget, size));
        QVERIFY2(!found[i].isNull(), qPrintable(QStringLiteral("no main particle at %1 ms").arg(times[i])));
    }
    auto distance = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    const qreal usualFound = qMax(distance(found[0], found[1]), distance(found[2], found[3]));
    const qreal acrossFound = distance(found[1], found[2]);
    QVERIFY2(acrossFound <= usualFound + 1.0,
             qPrintable(QStringLiteral("rendered: steps of %1 px, %2 px across the wrap").arg(usualFound).arg(acrossFound)));
}

int main(int argc, char *argv[])
{
    QtApplication application(argc, argv);
    TestRenderShader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_shader.moc"
