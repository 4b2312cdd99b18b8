// The animation widget: its repaint timers, its clock, what it hands to the
// shader, its size hints, its picture on the screen, and how it goes on when
// the shaders cannot be built or its context is made anew.

#include "core/QtApplication.h"
#include "platform/FramePacer.h"
#include "opengl/QtGeometrySquare.h"
#include "animation/QtLumora.h"
#include "opengl/QtOpenGLShaderProgram.h"
#include "StillFrame.h"

#include "FrameAnalysis.h"
#include "picture/ParticleModel.h"
#include "RenderProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(Renderer)

namespace {

using LumoraProbe = RenderProbe<QtLumora>;
// An animation widget stopped at a time, that records what it handed to
// OpenGL.
class FrameProbe : public RenderProbe<QtLumora>
{
public:
    explicit FrameProbe(qint64 iMilliseconds)
        : RenderProbe<QtLumora>(nullptr, Qt::WindowFlags())
    {
        clock().stopAt(iMilliseconds);
    }
};

// Counts the timer events a widget receives, per timer.
class TimerCounter : public QObject
{
public:
    QHash<int, int> m_counts;

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Timer)
            ++m_counts[static_cast<QTimerEvent *>(pEvent)->timerId()];
        return QObject::eventFilter(pWatched, pEvent);
    }
};

int total(const QHash<int, int> &counts)
{
    int sum = 0;
    for (int count : counts)
        sum += count;
    return sum;
}

// The median of one channel along a row, which particles crossing the row
// cannot move much.
int medianOfRow(const QImage &image, int row, int (*channel)(QRgb))
{
    QVector<int> values;
    for (int x = 0; x < image.width(); ++x)
        values.append(channel(image.pixel(x, row)));
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The background of a row in 8-bit units, at the middle of the row's pixels.
QRgb backgroundOfRow(const QSize &size, int row)
{
    const float v = (float(size.height() - 1 - row) + 0.5f) / float(size.width());
    const ParticleModel::Colour c = ParticleModel::background({0.5f, v});
    auto byte = [](float x) { return qRound(qBound(0.f, x, 1.f) * 255.f); };
    return qRgb(byte(c.r), byte(c.g), byte(c.b));
}

} // namespace

class TestRenderWidget : public QObject
{
    Q_OBJECT

private slots:
    void constructionRequestsMultisamplingAndOwnsItsParts();
    void samplesOfEachRenderer_data();
    void samplesOfEachRenderer();
    void unshownWidgetHasNoTimerAndNoContext();
    void showingAgainKeepsOneTimer();
    void timeCountsFromInitializeGl();
    void timeHandedToTheShader_data();
    void timeHandedToTheShader();
    void shaderGetsSizeViewportAndMatrices_data();
    void shaderGetsSizeViewportAndMatrices();
    void sizeHintsFollowTheScreen();
    void sizeHintsAt96Dpi();
    void pictureShowsOnScreen();
    void failedShadersLeaveAWhiteSquareAndKeepRepainting();
    void newContextRebuildsAndKeepsTheClock();
};

void TestRenderWidget::constructionRequestsMultisamplingAndOwnsItsParts()
{
    const QSurfaceFormat before = QSurfaceFormat::defaultFormat();
    QtLumora widget(nullptr, Qt::WindowFlags());

    QCOMPARE(widget.objectName(), QStringLiteral("QtLumora"));
    QCOMPARE(openGLView(widget)->format().samples(), 4);
    QSurfaceFormat onlySamples = before;
    onlySamples.setSamples(4);
    QCOMPARE(openGLView(widget)->format(), onlySamples);

    const auto geometries = widget.findChildren<QtGeometry *>();
    const auto programs = widget.findChildren<QtOpenGLShaderProgram *>();
    QCOMPARE(geometries.size(), 1);
    QCOMPARE(programs.size(), 1);
    QVERIFY(qobject_cast<QtGeometrySquare *>(geometries.first()));
    QCOMPARE(geometries.first()->objectName(), QStringLiteral("QtGeometrySquare"));
    QCOMPARE(programs.first()->objectName(), QStringLiteral("QtOpenGLShaderProgram"));
}

void TestRenderWidget::samplesOfEachRenderer_data()
{
    QTest::addColumn<Renderer>("renderer");
    QTest::addColumn<int>("samples");

    QTest::newRow("shader") << Renderer::Shader << 4;
    QTest::newRow("table") << Renderer::Table << 4;
    // Its grid is drawn with multisampling off: samples would be copies.
    QTest::newRow("tiles") << Renderer::Tiles << 0;
}

void TestRenderWidget::samplesOfEachRenderer()
{
    QFETCH(Renderer, renderer);
    QFETCH(int, samples);

    QtLumora widget(nullptr, Qt::WindowFlags(), renderer);
    QCOMPARE(openGLView(widget)->format().samples(), samples);
}

// By the time a shown widget's timer has fired a few times, an unshown one's
// would have too.
void TestRenderWidget::unshownWidgetHasNoTimerAndNoContext()
{
    TimerCounter unshownCounter;
    LumoraProbe unshown(nullptr, Qt::WindowFlags());
    unshown.findChild<FramePacer *>()->installEventFilter(&unshownCounter);
    TimerCounter shownCounter;
    LumoraProbe shown(nullptr, Qt::WindowFlags());
    shown.resize(64, 36);
    shown.findChild<FramePacer *>()->installEventFilter(&shownCounter);
    shown.show();
    QTRY_VERIFY(total(shownCounter.m_counts) >= 3);

    QVERIFY(unshownCounter.m_counts.isEmpty());
    QCOMPARE(unshown.m_iInitializations, 0);
    QCOMPARE(unshown.m_iPaints, 0);
}

// Counted by timer: once every timer there is has fired a few times, any
// further one would have fired too.
void TestRenderWidget::showingAgainKeepsOneTimer()
{
    TimerCounter counter;
    LumoraProbe widget(nullptr, Qt::WindowFlags());
    widget.resize(64, 36);
    widget.findChild<FramePacer *>()->installEventFilter(&counter);
    auto everyTimerFired = [&counter](int times) {
        return std::all_of(counter.m_counts.cbegin(), counter.m_counts.cend(),
                           [times](int count) { return count >= times; });
    };

    for (int shows = 1; shows <= 3; ++shows) {
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        counter.m_counts.clear();
        const int paintsBefore = widget.m_iPaints;
        QTRY_VERIFY(!counter.m_counts.isEmpty() && everyTimerFired(3) && widget.m_iPaints >= paintsBefore + 3);
        QCOMPARE(counter.m_counts.size(), 1);
        widget.hide();
    }
}

// The clock starts with the context, not with the widget, and goes forward
// with every frame, never ahead of the wall clock.
void TestRenderWidget::timeCountsFromInitializeGl()
{
    LumoraProbe widget(nullptr, Qt::WindowFlags());
    widget.resize(64, 36);
    QTest::qWait(700);

    QElapsedTimer sinceShow;
    sinceShow.start();
    widget.show();
    QTRY_VERIFY(widget.m_times.size() >= 5);
    const qint64 shownFor = sinceShow.elapsed();
    const QVector<float> times = widget.m_times;
    QVERIFY2(times.first() >= 0.f, qPrintable(QString::number(times.first())));
    QVERIFY2(times.last() <= float(shownFor) / 1000.f,
             qPrintable(QStringLiteral("%1 after %2 ms").arg(times.last()).arg(shownFor)));
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) > times.at(i - 1), qPrintable(QStringLiteral("%1 then %2").arg(times.at(i - 1)).arg(times.at(i))));
}

void TestRenderWidget::timeHandedToTheShader_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<float>("time");

    QTest::newRow("start") << qint64(0) << 0.f;
    QTest::newRow("one second") << qint64(1000) << 1.f;
    // The single-precision product, not the exact 1.5.
    QTest::newRow("1500 ms") << qint64(1500) << 1.50000012f;
    QTest::newRow("last millisecond of 50 minutes") << qint64(2999999) << 2999.99902f;
    // The time steps back by 15 periods of 200 * 2 pi / 6.28319f s, that is
    // by 2999.99786746 s, every time it reaches 3000 s (worked out in double
    // precision, then rounded to single precision).
    QTest::newRow("50 minutes") << qint64(3000000) << 0.00213253777f;
    QTest::newRow("a millisecond later") << qint64(3000001) << 0.00313253794f;
    QTest::newRow("second wrap") << qint64(5999998) << 0.00226507569f;
    QTest::newRow("a day") << qint64(86400000) << 2400.05981f;
    QTest::newRow("three days") << qint64(259200000) << 1200.18335f;
}

void TestRenderWidget::timeHandedToTheShader()
{
    QFETCH(qint64, milliseconds);
    QFETCH(float, time);

    FrameProbe widget(milliseconds);
    grabAt(widget, QSize(16, 16));
    QVERIFY(widget.m_bProgramBound);
    QCOMPARE(widget.m_fTime, time);
    QVERIFY(widget.m_fTime == time);
}

void TestRenderWidget::shaderGetsSizeViewportAndMatrices_data()
{
    QTest::addColumn<QSize>("firstSize");
    QTest::addColumn<QSize>("size");

    QTest::newRow("800 x 600") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("resized smaller") << QSize(800, 600) << QSize(321, 123);
    QTest::newRow("resized taller") << QSize(200, 100) << QSize(150, 500);
}

void TestRenderWidget::shaderGetsSizeViewportAndMatrices()
{
    QFETCH(QSize, firstSize);
    QFETCH(QSize, size);

    FrameProbe widget(0);
    grabAt(widget, firstSize);
    grabAt(widget, size);
    QCOMPARE(widget.m_resolution, QVector2D(size.width(), size.height()));
    QCOMPARE(widget.m_viewport, QRect(QPoint(0, 0), size));
    QMatrix4x4 orthographic;
    orthographic.ortho(-1.f, 1.f, -1.f, 1.f, -1.f, 1.f);
    QCOMPARE(widget.m_projection, orthographic);
    QCOMPARE(widget.m_modelView, QMatrix4x4());
}

// One logical inch high, as wide as the screen's aspect ratio makes it, and
// twice that as the preferred size.
void TestRenderWidget::sizeHintsFollowTheScreen()
{
    QtLumora widget(nullptr, Qt::WindowFlags());
    const QSize screen = widget.screen()->size();
    const int dpiX = widget.logicalDpiX();
    const int dpiY = widget.logicalDpiY();
    const QSize minimum(int(qint32(dpiX) * qint32(screen.width()) / qint32(screen.height())), dpiY);
    QCOMPARE(widget.minimumSizeHint(), minimum);
    QCOMPARE(widget.sizeHint(), minimum * 2);

    // Run so by sizeHintsAt96Dpi: 96 x 1920 / 1080 = 170.67, cut to 170.
    if (qgetenv("QT_FONT_DPI") == "96") {
        QCOMPARE(screen, QSize(1920, 1080));
        QCOMPARE(widget.minimumSizeHint(), QSize(170, 96));
        QCOMPARE(widget.sizeHint(), QSize(340, 192));
    }
}

// The logical DPI is the screen's, fixed when the application starts: the
// check runs again in a copy of this program with the DPI forced to 96.
void TestRenderWidget::sizeHintsAt96Dpi()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sizeHintsFollowTheScreen")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestRenderWidget::sizeHintsFollowTheScreen()"), output.constData());
}

// The shader leaves the alpha at 0; the window must still show the picture.
void TestRenderWidget::pictureShowsOnScreen()
{
    LumoraProbe widget(nullptr, Qt::WindowFlags());
    widget.setGeometry(50, 60, 640, 360);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The first frame is on the screen once the second one is drawn.
    QTRY_VERIFY(widget.m_iPaints >= 2);

    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    const QImage shot = widget.screen()->grabWindow(0, origin.x(), origin.y(), 640, 360).toImage();
    QCOMPARE(shot.size(), QSize(640, 360));
    for (int row : {0, 180, 359}) {
        const QRgb expected = backgroundOfRow(QSize(640, 360), row);
        const QRgb median = qRgb(medianOfRow(shot, row, qRed), medianOfRow(shot, row, qGreen), medianOfRow(shot, row, qBlue));
        QVERIFY2(FrameAnalysis::channelDistance(median, expected) <= 2,
                 qPrintable(QStringLiteral("row %1: %2 instead of %3").arg(row).arg(median, 6, 16).arg(expected, 6, 16)));
    }
    QVERIFY(qBlue(shot.pixel(0, 359)) > 40);
}

// Without its shader resources the program is not built: every frame draws
// the square in the fixed-function white, over the whole widget.
void TestRenderWidget::failedShadersLeaveAWhiteSquareAndKeepRepainting()
{
    const QString logPath = QtApplication::instance()->logPath();
    QFile::remove(logPath);
    Q_CLEANUP_RESOURCE(lumora);
    const auto restoreResources = qScopeGuard([] { Q_INIT_RESOURCE(lumora); });
    QVERIFY(!QFile::exists(QStringLiteral(":/shader/vertex.glsl")));

    LumoraProbe widget(nullptr, Qt::WindowFlags());
    widget.resize(120, 80);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(widget.m_iPaints > 0);
    const int paints = widget.m_iPaints;
    QTRY_VERIFY(widget.m_iPaints >= paints + 8);
    const QImage picture = widget.grabFrame();

    QVERIFY(!widget.m_bProgramBound);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.size(), qint64(0));
    log.remove();

    QCOMPARE(picture.size(), QSize(120, 80));
    int white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            white += (picture.pixel(x, y) & 0xffffff) == 0xffffff ? 1 : 0;
    QCOMPARE(white, 120 * 80);
}

// Moving the widget to another window gives it a new context: the old
// context's program and buffers are freed while it still lives, the program
// and the square are built again in the new one, and the animation keeps its
// time.
void TestRenderWidget::newContextRebuildsAndKeepsTheClock()
{
    QWidget first;
    QWidget second;
    first.resize(200, 120);
    second.resize(200, 120);
    auto *widget = new LumoraProbe(&first, Qt::WindowFlags());
    widget->resize(160, 90);
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QTRY_VERIFY(widget->m_fTime > 0.2f);
    const float before = widget->m_fTime;

    // Connected after the widget's own clean-up, so this runs after it.
    QOpenGLContext *pOldContext = openGLView(*widget)->context();
    const GLuint oldProgram = widget->m_iProgram;
    const GLuint oldBuffer = widget->m_iVertexBuffer;
    QVERIFY(oldProgram != 0 && oldBuffer != 0);
    bool freedInOwnContext = false;
    connect(pOldContext, &QOpenGLContext::aboutToBeDestroyed, this, [&] {
        QVERIFY(pOldContext->makeCurrent(pOldContext->surface()));
        QOpenGLFunctions *gl = pOldContext->functions();
        // A program still bound is only flagged for deletion.
        GLint flagged = GL_FALSE;
        if (gl->glIsProgram(oldProgram))
            gl->glGetProgramiv(oldProgram, GL_DELETE_STATUS, &flagged);
        freedInOwnContext = (!gl->glIsProgram(oldProgram) || flagged == GL_TRUE) && !gl->glIsBuffer(oldBuffer);
    });

    widget->setParent(&second);
    widget->show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    const int paints = widget->m_iPaints;
    QTRY_VERIFY(widget->m_iPaints > paints + 2);
    QCOMPARE(widget->m_iInitializations, 2);
    QVERIFY(freedInOwnContext);
    QVERIFY(widget->m_bProgramBound);
    QVERIFY2(widget->m_fTime > before, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(widget->m_fTime)));

    const QImage picture = widget->grabFrame();
    const QRgb expected = backgroundOfRow(picture.size(), 0);
    const QRgb top = qRgb(medianOfRow(picture, 0, qRed), medianOfRow(picture, 0, qGreen), medianOfRow(picture, 0, qBlue));
    QVERIFY2(FrameAnalysis::channelDistance(top, expected) <= 2, qPrintable(QString::number(top, 16)));
    QCOMPARE(widget->findChildren<QtGeometry *>().size(), 1);
    QCOMPARE(widget->findChildren<QtOpenGLShaderProgram *>().size(), 1);
}

int main(int argc, char *argv[])
{
    QtApplication application(argc, argv);
    TestRenderWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_widget.moc"
