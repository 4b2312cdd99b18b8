// The animation widget on a display scaled by 2: the surface has twice as
// many pixels per side as the widget's logical size, and the picture must
// still fill all of it.

#include "core/QtApplication.h"
#include "StillFrame.h"

#include "FrameAnalysis.h"
#include "picture/ParticleModel.h"
#include "RenderProbe.h"

#include <QScreen>
#include <QtTest>

class TestRenderScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shaderGetsTheSurfaceSize();
    void pictureFillsTheWidget();
    void pictureFillsTheWindowOnScreen();
};

void TestRenderScaled::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

// Shown, as the program's windows are: a hidden widget has no screen to
// take the scale from.
void TestRenderScaled::shaderGetsTheSurfaceSize()
{
    RenderProbe<QtLumora> widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(0);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage frame = grabAt(widget, QSize(400, 300));
    QCOMPARE(frame.size(), QSize(800, 600));
    QCOMPARE(widget.m_resolution, QVector2D(800.f, 600.f));
}

// The top-left pixel shows the top row of the gradient and the main particle
// sits where it belongs on the whole surface, not in its lower-left quarter.
void TestRenderScaled::pictureFillsTheWidget()
{
    QtLumora widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(0);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage frame = grabAt(widget, QSize(320, 180));
    QCOMPARE(frame.size(), QSize(640, 360));

    // Row 0 of the image is the top of the surface: v = 359.5 / 640.
    const ParticleModel::Colour top = ParticleModel::background({0.f, 359.5f / 640.f});
    const QRgb expected = qRgb(0, qRound(top.g * 255.f), qRound(top.b * 255.f));
    QVERIFY2(FrameAnalysis::channelDistance(frame.pixel(0, 0), expected) <= 1,
             qPrintable(QString::number(frame.pixel(0, 0), 16)));

    const ParticleModel::Vec2 centre = ParticleModel::mainParticleCentre(0.f);
    const QPointF expectedCentre = FrameAnalysis::imagePoint(centre.x, centre.y, frame.size());
    const QPointF found = FrameAnalysis::mainParticleCentre(frame);
    QVERIFY2((found - expectedCentre).manhattanLength() <= 2.0,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4").arg(found.x()).arg(found.y())
                            .arg(expectedCentre.x()).arg(expectedCentre.y())));
}

void TestRenderScaled::pictureFillsTheWindowOnScreen()
{
    RenderProbe<QtLumora> widget(nullptr, Qt::WindowFlags());
    widget.clock().stopAt(0);
    widget.setGeometry(20, 30, 320, 180);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The first frame is on the screen once the second one is drawn.
    QTRY_VERIFY(widget.m_iPaints >= 2);

    // The screen grab comes in device pixels.
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    const QImage shot = widget.screen()->grabWindow(0, origin.x(), origin.y(), 320, 180).toImage();
    QCOMPARE(shot.size(), QSize(640, 360));
    const QPointF found = FrameAnalysis::mainParticleCentre(shot);
    const ParticleModel::Vec2 centre = ParticleModel::mainParticleCentre(0.f);
    const QPointF expectedCentre = FrameAnalysis::imagePoint(centre.x, centre.y, shot.size());
    QVERIFY2((found - expectedCentre).manhattanLength() <= 2.0,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4").arg(found.x()).arg(found.y())
                            .arg(expectedCentre.x()).arg(expectedCentre.y())));
}

int main(int argc, char *argv[])
{
    // The scale must be known before the application object exists.
    qputenv("QT_SCALE_FACTOR", "2");
    QtApplication application(argc, argv);
    TestRenderScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_render_scaled.moc"
