// The tiled renderers against the picture's definition: the near field of
// each particle exact in the tiles it reaches, the far field interpolated
// from a coarse grid, the same frame within a few levels.

#include "picture/ParticleModel.h"
#include "picture/ShaderTime.h"
#include "picture/StarTiles.h"
#include "picture/TiledFrame.h"

#include "FrameAnalysis.h"
#include "FrameComparison.h"
#include "StillFrame.h"

#include <QtTest>

#include <cmath>
#include <vector>

class TestRenderTiles : public QObject
{
    Q_OBJECT

private slots:
    void sizesAndTimes_data();
    void everyLitParticleIsInItsTile_data() { sizesAndTimes_data(); }
    void everyLitParticleIsInItsTile();
    void processorTilesDrawTheModelsFrame_data() { sizesAndTimes_data(); }
    void processorTilesDrawTheModelsFrame();
    void tilesDrawTheShadersPixels_data() { sizesAndTimes_data(); }
    void tilesDrawTheShadersPixels();
    void gridBeyond16BitIndices();
    void processorDrawsTheShadersPicture_data() { sizesAndTimes_data(); }
    void processorDrawsTheShadersPicture();
};

namespace {

const int threads = QThread::idealThreadCount();

// The widget's frame at a size in device pixels.
QImage frameOf(Renderer renderer, qint64 milliseconds, const QSize &size)
{
    QtLumora widget(nullptr, Qt::WindowFlags(), renderer);
    widget.clock().stopAt(milliseconds);
    return grabAt(widget, size);
}

std::vector<StarTiles::Star> starsOf(const ParticleModel &model)
{
    std::vector<StarTiles::Star> stars;
    for (const ParticleModel::Particle &particle : model.particles())
        stars.push_back({particle.centre, particle.intensity});
    return stars;
}

} // namespace

void TestRenderTiles::sizesAndTimes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("milliseconds");

    const QList<QPair<const char *, qint64>> times{
        {"start", 0},
        {"1.7 s", 1700},
        {"31.4 s", 31400},
        {"10 min", 600000},
        {"just before the wrap", ShaderTime::exactMilliseconds - 300},
        {"3 s after the wrap", ShaderTime::exactMilliseconds + 3000},
        {"two hours", 7200000},
    };
    for (const QSize &size : {QSize(400, 300), QSize(1920, 1080)})
        for (const auto &time : times)
            QTest::addRow("%dx%d, %s", size.width(), size.height(), time.first) << size << time.second;
}

// Wherever a particle's light exceeds the near threshold, the particle is in
// the pixel's tile; and the main particle's tiles hold every pixel it lights.
void TestRenderTiles::everyLitParticleIsInItsTile()
{
    QFETCH(QSize, size);
    QFETCH(qint64, milliseconds);

    const ParticleModel model(ShaderTime::seconds(milliseconds));
    const TileSettings settings;
    const StarTiles tiles(starsOf(model), model.mainParticleCentre(), size, settings, model.constants());
    const float width = float(size.width());
    int missing = 0;
    for (int y = 0; y < size.height(); y += 2) {
        for (int x = 0; x < size.width(); x += 2) {
            const StarTiles::Tile &tile = tiles.tile(x / settings.tileSize, y / settings.tileSize);
            const ModelVec2 uv = {(float(x) + 0.5f) / width, (float(y) + 0.5f) / width};
            std::vector<bool> listed(std::size_t(model.particles().size()), false);
            for (int n = tile.first; n < tile.first + tile.count; ++n)
                listed[std::size_t(tiles.starIndices()[std::size_t(n)])] = true;
            for (int i = 0; i < model.particles().size(); ++i)
                missing += !listed[std::size_t(i)] && model.particleValue(model.particles()[i], uv) > settings.nearThreshold;
            const ModelColour main = model.mainParticleLight(uv);
            missing += !tile.bMainParticle && (main.r != 0.f || main.g != 0.f || main.b != 0.f);
        }
    }
    QCOMPARE(missing, 0);
}

void TestRenderTiles::processorTilesDrawTheModelsFrame()
{
    QFETCH(QSize, size);
    QFETCH(qint64, milliseconds);

    const ParticleModel model(ShaderTime::seconds(milliseconds));
    FrameComparison::verifyClose(TiledFrame(model, size).frame(threads), model.frame(size, threads));
}

// The same GPU and the same particle table: only the far field's
// interpolation may move a pixel.
void TestRenderTiles::tilesDrawTheShadersPixels()
{
    QFETCH(QSize, size);
    QFETCH(qint64, milliseconds);

    FrameComparison::verifyClose(frameOf(Renderer::Tiles, milliseconds, size), frameOf(Renderer::Shader, milliseconds, size));
}

// Narrower than twice its columns the grid has a point per pixel: 100 x 700
// pixels make 102 x 702 points, more than 16-bit indices reach.
void TestRenderTiles::gridBeyond16BitIndices()
{
    const QSize size(100, 700);
    const int step = TileSettings().gridStep(size.width());
    QVERIFY(TileSettings::gridPoints(size.width(), step) * TileSettings::gridPoints(size.height(), step) > 65535);
    FrameComparison::verifyClose(frameOf(Renderer::Tiles, 1700, size), frameOf(Renderer::Shader, 1700, size));
}

// The processor's sine differs from the GPU's in its last bits, so a spark
// may sit elsewhere; on average the picture is the same, the main particle
// in place.
void TestRenderTiles::processorDrawsTheShadersPicture()
{
    QFETCH(QSize, size);
    QFETCH(qint64, milliseconds);

    const QImage shader = frameOf(Renderer::Shader, milliseconds, size);
    const QImage cpu = frameOf(Renderer::Cpu, milliseconds, size);
    QCOMPARE(cpu.size(), shader.size());
    const QPointF shaderCentre = FrameAnalysis::mainParticleCentre(shader);
    const QPointF cpuCentre = FrameAnalysis::mainParticleCentre(cpu);
    QVERIFY(!shaderCentre.isNull());
    QVERIFY((shaderCentre - cpuCentre).manhattanLength() <= 1.5);
    const double mean = FrameComparison::differenceOf(cpu, shader).mean;
    qInfo("mean difference %.4f levels", mean);
    QVERIFY2(mean < 1.0, qPrintable(QStringLiteral("mean difference %1 levels").arg(mean)));
}

QTEST_MAIN(TestRenderTiles)
#include "test_render_tiles.moc"
