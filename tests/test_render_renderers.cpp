// The three renderers draw one picture: the particle table on the GPU gives
// the shader's pixels, the processor the same picture to the eye.

#include "opengl/RendererChoice.h"
#include "picture/ShaderTime.h"
#include "StillFrame.h"

#include "FrameAnalysis.h"

#include <QtTest>

#include <cmath>

class TestRenderRenderers : public QObject
{
    Q_OBJECT

private slots:
    void sameTimes_data();
    void tableDrawsTheShadersPixels_data() { sameTimes_data(); }
    void tableDrawsTheShadersPixels();
    void processorDrawsTheSamePicture_data() { sameTimes_data(); }
    void processorDrawsTheSamePicture();
    void scaledProcessorFrameFillsTheWidget();
    void fallbackWalksDownTheTable_data();
    void fallbackWalksDownTheTable();
    void askingBeforeChoosingFixesNothing();
};

namespace {

const QSize frameSize(480, 270);

QImage frameOf(Renderer renderer, qint64 milliseconds, const QSize &size = frameSize)
{
    QtLumora widget(nullptr, Qt::WindowFlags(), renderer);
    widget.clock().stopAt(milliseconds);
    return grabAt(widget, size);
}

QString describeCentre(const QPointF &point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

// A probe's answer, made up: what a context offers.
enum class Offers { NoContext, OpenGL1, OpenGL2, FloatTextures, VertexTextures };

OpenGLRenderer::Capabilities probeAnswer(Offers offers)
{
    OpenGLRenderer::Capabilities openGL;
    openGL.bContextMade = offers != Offers::NoContext;
    openGL.bOpenGL2 = offers >= Offers::OpenGL2;
    openGL.bFloatTextures = offers >= Offers::FloatTextures;
    openGL.bVertexTextures = offers == Offers::VertexTextures;
    return openGL;
}

} // namespace

Q_DECLARE_METATYPE(Renderer)
Q_DECLARE_METATYPE(Offers)

void TestRenderRenderers::sameTimes_data()
{
    QTest::addColumn<qint64>("milliseconds");

    QTest::newRow("start") << qint64(0);
    QTest::newRow("0.5 s") << qint64(500);
    QTest::newRow("4.1 s") << qint64(4100);
    QTest::newRow("37.5 s") << qint64(37500);
    QTest::newRow("10 min") << qint64(600000);
    QTest::newRow("just before the wrap") << ShaderTime::exactMilliseconds - 300;
    QTest::newRow("3 s after the wrap") << ShaderTime::exactMilliseconds + 3000;
    QTest::newRow("two hours") << qint64(7200000);
}

// Pixel for pixel, but for a tiny fraction: the same functions on the same
// GPU; a compiler may still round one expression apart.
void TestRenderRenderers::tableDrawsTheShadersPixels()
{
    QFETCH(qint64, milliseconds);

    const QImage shader = frameOf(Renderer::Shader, milliseconds);
    const QImage table = frameOf(Renderer::Table, milliseconds);
    QCOMPARE(table.size(), shader.size());
    int apart = 0;
    for (int y = 0; y < shader.height(); ++y)
        for (int x = 0; x < shader.width(); ++x)
            apart += FrameAnalysis::channelDistance(shader.pixel(x, y), table.pixel(x, y)) > 3 ? 1 : 0;
    const int allowed = shader.width() * shader.height() / 10000;
    QVERIFY2(apart <= allowed, qPrintable(QStringLiteral("%1 pixels apart, %2 allowed").arg(apart).arg(allowed)));
}

// The main particle, the colour wheel and the background use no random
// numbers and match; a spark may sit elsewhere, as the processor's sine
// differs from the GPU's in its last bits.
void TestRenderRenderers::processorDrawsTheSamePicture()
{
    QFETCH(qint64, milliseconds);

    const QImage shader = frameOf(Renderer::Shader, milliseconds);
    const QImage cpu = frameOf(Renderer::Cpu, milliseconds);
    QCOMPARE(cpu.size(), shader.size());

    const QPointF shaderCentre = FrameAnalysis::mainParticleCentre(shader);
    const QPointF cpuCentre = FrameAnalysis::mainParticleCentre(cpu);
    QVERIFY(!shaderCentre.isNull());
    QVERIFY2(std::hypot(shaderCentre.x() - cpuCentre.x(), shaderCentre.y() - cpuCentre.y()) <= 1.0,
             qPrintable(describeCentre(cpuCentre) + QStringLiteral(" instead of ") + describeCentre(shaderCentre)));

    const double mean = FrameAnalysis::meanDifference(shader, cpu);
    QVERIFY2(mean < 1.0, qPrintable(QStringLiteral("mean difference %1 levels").arg(mean)));
}

// At a quarter of the resolution the picture is still stretched over the
// whole widget: the background's top row and the main particle are where the
// full frame has them.
void TestRenderRenderers::scaledProcessorFrameFillsTheWidget()
{
    QtLumora widget(nullptr, Qt::WindowFlags(), Renderer::Cpu);
    widget.clock().stopAt(4100);
    const QImage full = grabAt(widget, frameSize);
    widget.setFrameScale(0.25);
    const QImage scaled = grabAt(widget, frameSize);
    QCOMPARE(scaled.size(), frameSize);
    const QPointF fullCentre = FrameAnalysis::mainParticleCentre(full);
    const QPointF scaledCentre = FrameAnalysis::mainParticleCentre(scaled);
    QVERIFY2((fullCentre - scaledCentre).manhattanLength() <= 6.0,
             qPrintable(describeCentre(scaledCentre) + QStringLiteral(" instead of ") + describeCentre(fullCentre)));
    QVERIFY(FrameAnalysis::channelDistance(full.pixel(2, 2), scaled.pixel(2, 2)) <= 3);
}

void TestRenderRenderers::fallbackWalksDownTheTable_data()
{
    QTest::addColumn<Renderer>("wanted");
    QTest::addColumn<Offers>("offers");
    QTest::addColumn<Renderer>("chosen");
    // The renderers passed over, and what the first of them lacks.
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("firstLacks");

    const QString vertexTextures = QStringLiteral("texture reads in vertex shaders");
    const QString floatTextures = QStringLiteral("float textures");
    const QString openGL2 = QStringLiteral("OpenGL 2.0");
    QTest::newRow("all there") << Renderer::Tiles << Offers::VertexTextures << Renderer::Tiles << QStringList() << "";
    QTest::newRow("no vertex textures") << Renderer::Tiles << Offers::FloatTextures << Renderer::Table
                                        << QStringList{"tiles"} << vertexTextures;
    QTest::newRow("no float textures") << Renderer::Tiles << Offers::OpenGL2 << Renderer::Shader
                                       << QStringList{"tiles", "table"} << floatTextures;
    QTest::newRow("no OpenGL 2") << Renderer::Tiles << Offers::OpenGL1 << Renderer::Cpu
                                 << QStringList{"tiles", "table", "shader"} << openGL2;
    QTest::newRow("no context") << Renderer::Tiles << Offers::NoContext << Renderer::Cpu
                                << QStringList{"tiles", "table", "shader"} << openGL2;
    QTest::newRow("table asked, all there") << Renderer::Table << Offers::VertexTextures << Renderer::Table
                                            << QStringList() << "";
    QTest::newRow("table asked, no vertex textures") << Renderer::Table << Offers::FloatTextures << Renderer::Table
                                                     << QStringList() << "";
    QTest::newRow("table asked, no float textures") << Renderer::Table << Offers::OpenGL2 << Renderer::Shader
                                                    << QStringList{"table"} << floatTextures;
    QTest::newRow("shader asked, no float textures") << Renderer::Shader << Offers::OpenGL2 << Renderer::Shader
                                                     << QStringList() << "";
    QTest::newRow("shader asked, no context") << Renderer::Shader << Offers::NoContext << Renderer::Cpu
                                              << QStringList{"shader"} << openGL2;
    QTest::newRow("cpu asked, all there") << Renderer::Cpu << Offers::VertexTextures << Renderer::Cpu << QStringList()
                                          << "";
    QTest::newRow("cpu asked, no context") << Renderer::Cpu << Offers::NoContext << Renderer::Cpu << QStringList()
                                           << "";
}

// From the renderer wanted down the table to the first that runs with what
// the probe answered, each one passed over named with what it needs.
void TestRenderRenderers::fallbackWalksDownTheTable()
{
    QFETCH(Renderer, wanted);
    QFETCH(Offers, offers);
    QFETCH(Renderer, chosen);
    QFETCH(QStringList, skipped);
    QFETCH(QString, firstLacks);

    const RendererChoice::Fallback fallback = RendererChoice::fallBack(wanted, probeAnswer(offers));
    QCOMPARE(RendererTable::name(fallback.renderer), RendererTable::name(chosen));
    QCOMPARE(fallback.skipped.size(), skipped.size());
    for (int i = 0; i < skipped.size(); ++i) {
        const QString reason = fallback.skipped.at(i);
        QVERIFY2(reason.startsWith(skipped.at(i) + QStringLiteral(" cannot run here (it needs ")), qPrintable(reason));
    }
    if (!skipped.isEmpty())
        QVERIFY2(fallback.skipped.first().contains(firstLacks), qPrintable(fallback.skipped.first()));
}

// A widget made before the process chose draws the reference picture, but
// asking which fixes nothing: the program's own choice still decides, and
// is the answer from then on.
void TestRenderRenderers::askingBeforeChoosingFixesNothing()
{
    qunsetenv("LUMORA_RENDERER");
    const OpenGLRenderer::Capabilities openGL = OpenGLRenderer::probe();
    const Renderer table = RendererChoice::fallBack(Renderer::Table, openGL).renderer;
    if (table == Renderer::Shader)
        QSKIP("the table cannot run here: the answers before and after choosing would be the same");

    QCOMPARE(RendererChoice::current(), RendererChoice::fallBack(Renderer::Shader, openGL).renderer);
    QVERIFY(RendererChoice::description().startsWith(QStringLiteral("shader on ")));
    QCOMPARE(RendererChoice::choose(Renderer::Table), table);
    QCOMPARE(RendererChoice::current(), table);
    QVERIFY(RendererChoice::description().startsWith(QStringLiteral("table on ")));
    QCOMPARE(RendererChoice::choose(Renderer::Shader), table);
}

QTEST_MAIN(TestRenderRenderers)
#include "test_render_renderers.moc"
