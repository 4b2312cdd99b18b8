// Run mode's choice of one picture spanning the monitors, through the
// program's settings file: on Xorg with the dummy driver, two monitors of
// different sizes side by side, each with a full-screen window of its own.
// With "span" their windows join into one picture over the monitors'
// bounding box; with "each" every monitor shows a picture of its own, which
// the same check tells apart.

#include "tests/support/LumoraProcess.h"
#include "tests/support/MonitorCoverage.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/SettingsFile.h"
#include "tests/support/XSession.h"

#include <QtTest>

namespace {

// Small monitors keep the software-rendered animation cheap. The smaller one
// is left: it has the box's top rows, not its bottom ones.
const QSize leftMode(640, 480);
const QSize rightMode(800, 600);
const int shownMs = 60000;
// The program ends after its current frame; on a busy machine a frame can
// take seconds.
const int endMs = 15000;

} // namespace

class TestWindowsSpan : public QObject
{
    Q_OBJECT

private slots:
    void monitorsOfDifferentSizesJoinIntoOnePicture_data();
    void monitorsOfDifferentSizesJoinIntoOnePicture();

private:
    bool coversTheMonitors();
    bool showsOnePicture();
    bool showsAPictureOnEach();
    QImage desktop() const;

    QScopedPointer<XSession> m_pSession;
    QScopedPointer<LumoraProcess> m_pLumora;
    QVector<QRect> m_monitors;
    QString m_sFault;
};

bool TestWindowsSpan::coversTheMonitors()
{
    m_sFault = MonitorCoverage::fault(*m_pSession, m_pLumora->processId(), m_monitors);
    return m_sFault.isEmpty();
}

// Joined, and the animation under way (its main particle out).
bool TestWindowsSpan::showsOnePicture()
{
    const QImage image = desktop();
    m_sFault = PictureCheck::spanFault(image, m_monitors);
    if (m_sFault.isEmpty())
        m_sFault = PictureCheck::particleFault(image);
    return m_sFault.isEmpty();
}

bool TestWindowsSpan::showsAPictureOnEach()
{
    QStringList faults;
    for (const QRect &monitor : std::as_const(m_monitors)) {
        const QString fault = PictureCheck::fault(m_pSession->grab(monitor));
        if (!fault.isEmpty())
            faults << QStringLiteral("monitor at %1,%2: %3").arg(monitor.x()).arg(monitor.y()).arg(fault);
    }
    m_sFault = faults.join(QStringLiteral("; "));
    return m_sFault.isEmpty();
}

QImage TestWindowsSpan::desktop() const
{
    QRect box;
    for (const QRect &monitor : m_monitors)
        box |= monitor;
    return m_pSession->grab(box);
}

void TestWindowsSpan::monitorsOfDifferentSizesJoinIntoOnePicture_data()
{
    QTest::addColumn<QByteArray>("monitors");
    // Qt's display scaling, which gives the screens' sizes in logical
    // pixels but leaves their corners in device pixels.
    QTest::addColumn<QByteArray>("scaleFactor");

    QTest::newRow("span") << QByteArray("span") << QByteArray("1");
    QTest::newRow("span, scaled twice") << QByteArray("span") << QByteArray("2");
    QTest::newRow("each") << QByteArray("each") << QByteArray("1");
}

void TestWindowsSpan::monitorsOfDifferentSizesJoinIntoOnePicture()
{
    QFETCH(QByteArray, monitors);
    QFETCH(QByteArray, scaleFactor);

    m_pSession.reset(new XSession);
    // Xorg needs root, or a setuid wrapper, to start on its own.
    QVERIFY2(m_pSession->startWithMonitors({leftMode, rightMode}, true), "Xorg with the dummy driver did not start");
    QVERIFY(m_pSession->plugMonitor("DUMMY1", {"--mode", "800x600", "--right-of", "DUMMY0"}));
    m_monitors = m_pSession->monitors();
    QCOMPARE(MonitorCoverage::sortedByPosition(m_monitors),
             (QVector<QRect>{QRect(QPoint(0, 0), leftMode), QRect(QPoint(640, 0), rightMode)}));

    m_pLumora.reset(new LumoraProcess);
    QVERIFY(SettingsFile::write(m_pLumora->settingsFile(), "[General]\nmonitors=" + monitors + "\n"));
    // The program's environment is the test's.
    qputenv("QT_SCALE_FACTOR", scaleFactor);
    m_pLumora->start(*m_pSession, {"/s"});
    qunsetenv("QT_SCALE_FACTOR");
    QVERIFY2(waitUntil([&] { return coversTheMonitors(); }, shownMs), qPrintable(m_sFault));

    if (monitors == "span") {
        QVERIFY2(waitUntil([&] { return showsOnePicture(); }, shownMs), qPrintable(m_sFault));
    } else {
        QVERIFY2(waitUntil([&] { return showsAPictureOnEach(); }, shownMs), qPrintable(m_sFault));
        m_sFault = PictureCheck::spanFault(desktop(), m_monitors);
        QVERIFY2(!m_sFault.isEmpty(), "monitors that each show a picture of their own pass as one picture");
        qInfo("each monitor its own picture: %s", qPrintable(m_sFault));
    }
    desktop().save(QStringLiteral("test_windows_span-%1-%2.png").arg(QString::fromLatin1(monitors), QString::fromLatin1(scaleFactor)));

    m_pLumora->terminate();
    QVERIFY2(m_pLumora->endsWithZeroWithin(endMs), qPrintable(m_pLumora->errorOutput()));
}

QTEST_GUILESS_MAIN(TestWindowsSpan)

#include "test_windows_span.moc"
