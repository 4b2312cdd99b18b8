// The part of one picture spanning the screens that a screen's surface shows:
// its size in device pixels, the picture's width and where the surface's
// bottom-left corner lies in the picture, and the same part in a frame
// drawn at a lower scale.

#include "picture/PicturePart.h"

#include <QtTest>

// Checks by arithmetic alone, with no window or GL, which cut of a shared picture belongs to a
// surface. Surfaces and pictures come in as desktop rectangles with y growing downwards, while a
// part's origin is counted in device pixels from the picture's bottom-left corner, so the expected
// y values are distances between bottom edges. The tables feed two checks: one builds a part from
// its rectangles, the other takes such a part to a smaller frame. The last check puts two
// neighbouring parts side by side and compares the coordinates along the edge they share.
class TestRenderPart : public QObject
{
    Q_OBJECT

private slots:
    void partOfTheBoundingBox_data();
    void partOfTheBoundingBox();
    void scaledFrameKeepsThePart_data();
    void scaledFrameKeepsThePart();
    void neighboursMeetAtTheirSharedEdge();
};

void TestRenderPart::partOfTheBoundingBox_data()
{
    QTest::addColumn<QRect>("surface");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<float>("pictureWidth");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<bool>("whole");

    QTest::newRow("one screen") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 1.0 << QSize(800, 600)
                                << 800.f << QPointF(0, 0) << true;
    // Both rectangles end at y = 600, so the origin's y is 0; its x is the 640 pixels to the left
    // of the surface.
    QTest::newRow("right screen") << QRect(640, 0, 800, 600) << QRect(0, 0, 1440, 600) << 1.0 << QSize(800, 600)
                                  << 1440.f << QPointF(640, 0) << false;
    // The box ends at y = 600 and the surface at 480, so the surface starts 600 - 480 = 120 above
    // the picture's bottom.
    QTest::newRow("smaller left screen, top-aligned: above the box's bottom")
        << QRect(0, 0, 640, 480) << QRect(0, 0, 1440, 600) << 1.0 << QSize(640, 480) << 1440.f << QPointF(0, 120)
        << false;
    // The surface ends at 768 + 600 = 1368, as the box does, so its origin is (0, 0). It is still
    // not the whole picture, which is 1024 wide against the surface's 800.
    QTest::newRow("lower screen of a taller box") << QRect(0, 768, 800, 600) << QRect(0, 0, 1024, 1368) << 1.0
                                                  << QSize(800, 600) << 1024.f << QPointF(0, 0) << false;
    QTest::newRow("upper screen of a taller box") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 1368) << 1.0
                                                  << QSize(1024, 768) << 1024.f << QPointF(0, 600) << false;
    // Offsets count from the box's own corner, not from the desktop's zero: x is -640 - (-640) = 0
    // and y is 768 - 480 = 288.
    QTest::newRow("screen left of the primary, at negative x")
        << QRect(-640, 0, 640, 480) << QRect(-640, 0, 2464, 768) << 1.0 << QSize(640, 480) << 2464.f
        << QPointF(0, 288) << false;
    QTest::newRow("primary right of a screen at negative x")
        << QRect(0, 0, 800, 600) << QRect(-640, 0, 2464, 768) << 1.0 << QSize(800, 600) << 2464.f
        << QPointF(640, 168) << false;
    // The box reaches from -600 to 768 and the surface ends at 0, which leaves 768 below it.
    QTest::newRow("screen above the primary, at negative y")
        << QRect(0, -600, 800, 600) << QRect(0, -600, 1024, 1368) << 1.0 << QSize(800, 600) << 1024.f
        << QPointF(0, 768) << false;
    // The ratio multiplies the size, the picture's width and the origin alike: 800 becomes 1600,
    // 1440 becomes 2880 and 640 becomes 1280.
    QTest::newRow("device pixel ratio 2") << QRect(640, 0, 800, 600) << QRect(0, 0, 1440, 600) << 2.0
                                          << QSize(1600, 1200) << 2880.f << QPointF(1280, 0) << false;
    QTest::newRow("one screen at device pixel ratio 1.5")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 1.5 << QSize(1200, 900) << 1200.f << QPointF(0, 0)
        << true;
}

void TestRenderPart::partOfTheBoundingBox()
{
    QFETCH(QRect, surface);
    QFETCH(QRect, picture);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(float, pictureWidth);
    QFETCH(QPointF, origin);
    QFETCH(bool, whole);

    const PicturePart part = PicturePart::within(surface, picture, ratio);
    QCOMPARE(part.pixels, pixels);
    QCOMPARE(part.pictureWidth, pictureWidth);
    QCOMPARE(QPointF(part.origin.x, part.origin.y), origin);
    QCOMPARE(part.isWhole(), whole);
}

void TestRenderPart::scaledFrameKeepsThePart_data()
{
    QTest::addColumn<QRect>("surface");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QSize>("scaledPixels");
    QTest::addColumn<float>("pictureWidth");
    QTest::addColumn<QPointF>("origin");

    QTest::newRow("one screen at a quarter") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QSize(200, 150)
                                             << 200.f << QPointF(0, 0);
    // 200 pixels for 800 is a quarter, so the picture's width goes from 1440 to 360 and the origin
    // from 640 to 160.
    QTest::newRow("right screen at a quarter") << QRect(640, 0, 800, 600) << QRect(0, 0, 1440, 600)
                                               << QSize(200, 150) << 360.f << QPointF(160, 0);
    QTest::newRow("smaller left screen at half") << QRect(0, 0, 640, 480) << QRect(0, 0, 1440, 600)
                                                 << QSize(320, 240) << 720.f << QPointF(0, 60);
}

// Where a point of the picture lies in the frame changes with the frame's
// pixels; in the picture's own units it stays.
void TestRenderPart::scaledFrameKeepsThePart()
{
    QFETCH(QRect, surface);
    QFETCH(QRect, picture);
    QFETCH(QSize, scaledPixels);
    QFETCH(float, pictureWidth);
    QFETCH(QPointF, origin);

    // At ratio 1 the full part has as many pixels as the surface rectangle, so the scale is simply
    // scaledPixels over the surface's size.
    const PicturePart full = PicturePart::within(surface, picture, 1.0);
    const PicturePart scaled = full.scaledTo(scaledPixels);
    QCOMPARE(scaled.pixels, scaledPixels);
    QCOMPARE(scaled.pictureWidth, pictureWidth);
    QCOMPARE(QPointF(scaled.origin.x, scaled.origin.y), origin);
    // The corner opposite the origin depends on the origin, the size and the picture's width
    // together, so one of them left unscaled would move it.
    const PicturePart::Point fullCorner = full.coordinates(float(full.pixels.width()), float(full.pixels.height()));
    const PicturePart::Point scaledCorner =
        scaled.coordinates(float(scaledPixels.width()), float(scaledPixels.height()));
    QCOMPARE(scaledCorner.x, fullCorner.x);
    QCOMPARE(scaledCorner.y, fullCorner.y);
}

// Two screens of different sizes side by side, top-aligned: the left one's
// right edge and the right one's left edge are one line of the picture, at
// every height both have.
void TestRenderPart::neighboursMeetAtTheirSharedEdge()
{
    // At ratio 2 the left part is 1280 x 960 pixels with its origin at (0, 240), and the right one
    // 1600 x 1200 with its origin at (1280, 0).
    const QRect picture(-640, 0, 1440, 600);
    const PicturePart left = PicturePart::within(QRect(-640, 0, 640, 480), picture, 2.0);
    const PicturePart right = PicturePart::within(QRect(0, 0, 800, 600), picture, 2.0);
    // The bottom edge, the middle and the last row of the left part, which is 960 pixels high.
    for (const int y : {0, 480, 959}) {
        const PicturePart::Point leftEdge = left.coordinates(float(left.pixels.width()), float(y));
        // The left screen ends 120 above the box's bottom, 240 device pixels, so its row y is
        // level with row y + 240 of the right one.
        const PicturePart::Point rightEdge = right.coordinates(0.f, float(y + 240));
        QCOMPARE(leftEdge.x, rightEdge.x);
        QCOMPARE(leftEdge.y, rightEdge.y);
    }
}

// Runs under a plain QCoreApplication, enough for a test that opens no window, so no display is
// needed.
QTEST_GUILESS_MAIN(TestRenderPart)

#include "test_render_part.moc"
