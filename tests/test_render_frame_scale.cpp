// The animation drawn at a fraction of the widget's resolution and stretched
// over it.

#include "tools/FrameWidget.h"

#include "FrameAnalysis.h"
#include "RenderProbe.h"

#include <QtTest>

class TestRenderFrameScale : public QObject
{
    Q_OBJECT

private slots:
    void shaderGetsTheScaledSize_data();
    void shaderGetsTheScaledSize();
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
    RenderProbe<FrameWidget> widget(0);
    widget.setFrameScale(scale);
    const QImage frame = widget.renderFrame(QSize(400, 300));
    QCOMPARE(widget.m_resolution, resolution);
    QVERIFY(widget.m_bProgramBound);
    QCOMPARE(frame.size(), QSize(400, 300));
    // The top corners show the gradient's dark top, not an empty surface.
    for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0)})
        QVERIFY2(qBlue(frame.pixel(corner)) > 0 && qBlue(frame.pixel(corner)) < 40, qPrintable(QString::number(frame.pixel(corner), 16)));
}

QTEST_MAIN(TestRenderFrameScale)
#include "test_render_frame_scale.moc"
