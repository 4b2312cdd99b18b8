// The viewer's choices of the picture, drawn by every renderer as the
// per-pixel shader, which defines them, draws them: the model of the picture
// with the choices' constants fits the shader's frame, the particle table and
// the tiles give the shader's pixels, the processor the same picture; and
// each choice changes the picture. A part of a picture spanning the screens
// is the picture's cut.

#include "opengl/RendererTable.h"
#include "picture/ParticleModel.h"
#include "picture/PictureChoices.h"
#include "picture/ShaderTime.h"
#include "StillFrame.h"
#include "tools/OffscreenFrame.h"

#include "FrameAnalysis.h"
#include "FrameComparison.h"

#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(PictureChoices)
Q_DECLARE_METATYPE(Renderer)

class TestRenderChoices : public QObject
{
    Q_OBJECT

private slots:
    void choices_data();
    void shaderDrawsTheModelsChoices_data() { choices_data(); }
    void shaderDrawsTheModelsChoices();
    void everyRendererDrawsTheShadersChoices_data();
    void everyRendererDrawsTheShadersChoices();
    void speedScalesTheAnimationsTime();
    void partIsTheWholesCut_data();
    void partIsTheWholesCut();
};

namespace {

const QSize frameSize(480, 270);
// Late enough that the colours have drifted apart (at 4 times the drift,
// 0.3 of a turn), early enough that the processor's sine, whose last bits
// part from the GPU's more as the animation's time grows, still places the
// stars where the GPU does. Faster speeds are checked by their times.
const qint64 frameMilliseconds = 2900;

QImage frameOf(Renderer renderer, const PictureChoices &choices, qint64 milliseconds = frameMilliseconds)
{
    QtLumora widget(nullptr, Qt::WindowFlags(), renderer);
    widget.session().setChoices(choices);
    widget.clock().stopAt(milliseconds);
    return grabAt(widget, frameSize);
}

QImage modelFrame(const PictureChoices &choices)
{
    return ParticleModel(ShaderTime::seconds(frameMilliseconds), choices.constants())
        .frame(frameSize, QThread::idealThreadCount());
}

PictureChoices chosen(std::function<void(PictureChoices &)> choose)
{
    PictureChoices choices;
    choose(choices);
    return choices;
}

} // namespace

void TestRenderChoices::choices_data()
{
    QTest::addColumn<PictureChoices>("choices");

    QTest::newRow("speed 1.3") << chosen([](PictureChoices &c) { c.speed = 1.3f; });
    QTest::newRow("speed 0.25") << chosen([](PictureChoices &c) { c.speed = 0.25f; });
    QTest::newRow("20 stars") << chosen([](PictureChoices &c) { c.stars = 20; });
    QTest::newRow("300 stars") << chosen([](PictureChoices &c) { c.stars = 300; });
    QTest::newRow("hue 200") << chosen([](PictureChoices &c) { c.hue = 200; });
    QTest::newRow("colours held still") << chosen([](PictureChoices &c) { c.drift = 0.f; });
    QTest::newRow("drift 4") << chosen([](PictureChoices &c) { c.drift = 4.f; });
    QTest::newRow("trail 0.5") << chosen([](PictureChoices &c) { c.trail = 0.5f; });
    QTest::newRow("trail 3") << chosen([](PictureChoices &c) { c.trail = 3.f; });
    QTest::newRow("all at once") << chosen([](PictureChoices &c) {
        c.speed = 0.7f;
        c.stars = 150;
        c.hue = 90;
        c.drift = 2.5f;
        c.trail = 1.7f;
    });
}

// The frame fits the model made with the choices (as the classic picture's
// frame fits the classic model), and misses the classic model by far: the
// choice is drawn, and drawn as the model says.
void TestRenderChoices::shaderDrawsTheModelsChoices()
{
    QFETCH(PictureChoices, choices);

    const QImage frame = frameOf(Renderer::Shader, choices);
    const int allowed = frameSize.width() * frameSize.height() / 2000;
    const int outside = FrameComparison::pixelsOutsideModel(frame, modelFrame(choices));
    QVERIFY2(outside <= allowed, qPrintable(QStringLiteral("%1 pixels outside, %2 allowed").arg(outside).arg(allowed)));
    const int outsideClassic = FrameComparison::pixelsOutsideModel(frame, modelFrame(PictureChoices()));
    QVERIFY2(outsideClassic > 10 * allowed,
             qPrintable(QStringLiteral("only %1 pixels outside the classic picture").arg(outsideClassic)));
}

void TestRenderChoices::everyRendererDrawsTheShadersChoices_data()
{
    QTest::addColumn<PictureChoices>("choices");
    QTest::addColumn<Renderer>("renderer");

    const QList<QPair<const char *, PictureChoices>> cases = {
        {"300 stars", chosen([](PictureChoices &c) { c.stars = 300; })},
        {"20 stars", chosen([](PictureChoices &c) { c.stars = 20; })},
        {"all at once", chosen([](PictureChoices &c) {
             c.speed = 0.7f;
             c.stars = 150;
             c.hue = 90;
             c.drift = 2.5f;
             c.trail = 1.7f;
         })},
    };
    for (Renderer renderer : {Renderer::Table, Renderer::Tiles, Renderer::Cpu})
        for (const auto &choiceCase : cases)
            QTest::addRow("%s, %s", qPrintable(RendererTable::name(renderer)), choiceCase.first)
                << choiceCase.second << renderer;
}

// The table and the tiles work on the same GPU with the shader's own
// functions: its pixels but for the far field's interpolation. The
// processor's sine differs from the GPU's in its last bits, so a spark may
// sit elsewhere: the same picture on average, the main particle in place.
void TestRenderChoices::everyRendererDrawsTheShadersChoices()
{
    QFETCH(PictureChoices, choices);
    QFETCH(Renderer, renderer);

    const QImage shader = frameOf(Renderer::Shader, choices);
    const QImage frame = frameOf(renderer, choices);
    if (renderer != Renderer::Cpu) {
        FrameComparison::verifyClose(frame, shader);
        return;
    }
    const QPointF shaderCentre = FrameAnalysis::mainParticleCentre(shader);
    QVERIFY(!shaderCentre.isNull());
    QVERIFY((shaderCentre - FrameAnalysis::mainParticleCentre(frame)).manhattanLength() <= 1.5);
    const double mean = FrameComparison::differenceOf(frame, shader).mean;
    QVERIFY2(mean < 1.0, qPrintable(QStringLiteral("mean difference %1 levels").arg(mean)));
}

// At speed s the picture at time t is the classic picture at time s * t:
// 2.5 times 4 s is 10 s in single precision too, so the frames are the same
// to the pixel, in every renderer.
void TestRenderChoices::speedScalesTheAnimationsTime()
{
    const PictureChoices fast = chosen([](PictureChoices &c) { c.speed = 2.5f; });
    QCOMPARE(ShaderTime::seconds(4000) * 2.5f, ShaderTime::seconds(10000));
    for (const RendererTable::Entry &entry : RendererTable::entries()) {
        const QImage later = frameOf(entry.renderer, PictureChoices(), 10000);
        QVERIFY2(frameOf(entry.renderer, fast, 4000) == later, entry.name);
        QVERIFY2(frameOf(entry.renderer, PictureChoices(), 4000) != later, entry.name);
    }
}

void TestRenderChoices::partIsTheWholesCut_data()
{
    QTest::addColumn<Renderer>("renderer");

    for (const RendererTable::Entry &entry : RendererTable::entries())
        QTest::newRow(entry.name) << entry.renderer;
}

// Where one picture spans the screens, each screen's part of it is the
// picture's own pixels: to the pixel where every pixel is worked out alone;
// the tiles and the processor, whose grid and tiles start at the part's
// corner, within a few levels.
void TestRenderChoices::partIsTheWholesCut()
{
    QFETCH(Renderer, renderer);

    const PictureChoices choices = chosen([](PictureChoices &c) { c.stars = 150; });
    const QSize whole(800, 450);
    const QRect partRect(300, 50, 400, 300); // from the top-left
    const PicturePart part(partRect.size(), float(whole.width()),
                           {float(partRect.left()), float(whole.height() - 1 - partRect.bottom())});
    OffscreenFrame frames(renderer);
    const QImage cut = frames.draw(frameMilliseconds, whole, choices).copy(partRect);
    const QImage drawn = frames.draw(frameMilliseconds, part, choices);
    if (renderer == Renderer::Shader || renderer == Renderer::Table)
        QVERIFY(drawn == cut);
    else
        FrameComparison::verifyClose(drawn, cut);
    QVERIFY(drawn != frames.draw(frameMilliseconds, partRect.size(), choices));
}

QTEST_MAIN(TestRenderChoices)
#include "test_render_choices.moc"
