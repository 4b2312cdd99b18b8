// Where the run-mode start-up puts each window before showing it full
// screen.

#include "windows/ScreenCentre.h"

#include <QtTest>

#include <climits>

// Each row runs once through screenCentre(), which holds the result against both a written-out
// point and Qt's own answer.
class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void screenCentre_data();
    void screenCentre();
};

void TestWindows::screenCentre_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QPoint>("centre");

    // QRect's right edge is left + width - 1, so x is (0 + 1919) / 2 = 959, not 960.
    QTest::newRow("primary 1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(959, 539);
    QTest::newRow("left of the primary") << QRect(-1920, 0, 1920, 1080) << QPoint(-960, 539);
    QTest::newRow("right of the primary") << QRect(1920, 0, 1280, 1024) << QPoint(2559, 511);
    QTest::newRow("above the primary") << QRect(0, -1080, 1920, 1080) << QPoint(959, -540);
    // x runs from -3 to -2: -5 / 2 gives -2, where rounding down would give -3.
    QTest::newRow("odd negative sum truncates toward zero") << QRect(-3, -5, 2, 2) << QPoint(-2, -4);
    QTest::newRow("one pixel") << QRect(7, 9, 1, 1) << QPoint(7, 9);
    // Given by its corners, since left + width would already overflow an int.
    QTest::newRow("sum beyond 32 bits")
        << QRect(QPoint(INT_MAX - 999, INT_MAX - 1999), QPoint(INT_MAX, INT_MAX)) << QPoint(INT_MAX - 500, INT_MAX - 1000);
    QTest::newRow("sum below 32 bits")
        << QRect(INT_MIN, INT_MIN, 1000, 2) << QPoint(INT_MIN + 500, INT_MIN + 1);
}

void TestWindows::screenCentre()
{
    QFETCH(QRect, geometry);
    QFETCH(QPoint, centre);

    QCOMPARE(ScreenCentre::of(geometry), centre);
    // Ties the expected points to QRect::center(), including its rounding.
    QCOMPARE(ScreenCentre::of(geometry), geometry.center());
}

QTEST_GUILESS_MAIN(TestWindows)

#include "test_windows.moc"
