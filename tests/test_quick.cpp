// The wallpaper's item: Plasma's wallpaper package (main.qml) loaded with a
// stand-in for Plasma's WallpaperItem, as the lock screen loads it. Run on
// Qt Quick's OpenGL backend, on its software backend, and on OpenGL ES, where
// the picture's shaders do not build; the test is told which renderer must
// then draw (LUMORA_EXPECTED_RENDERER).

#include "support/PictureCheck.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QSurfaceFormat>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QtTest>

// Xlib's macros last: they clash with Qt's names.
#include "OwnXHandlers.h"

#include <cstdio>
#include <unistd.h>

namespace {

const QSize viewSize(400, 300);

// Standard error, kept in a file from the start of the process, so that the
// test can read what the item said there.
QTemporaryFile *standardError = nullptr;

void captureStandardError()
{
    standardError = new QTemporaryFile;
    if (standardError->open())
        dup2(standardError->handle(), STDERR_FILENO);
}

QStringList linesOnStandardError()
{
    std::fflush(stderr);
    QFile file(standardError->fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window as the screen shows it; kept in $LUMORA_SHOT_DIR as NAME.png
// when that is set.
QImage grab(QQuickWindow &window, const QString &name)
{
    const QImage image = window.grabWindow();
    const QString folder = qEnvironmentVariable("LUMORA_SHOT_DIR");
    if (!folder.isEmpty())
        image.save(QStringLiteral("%1/quick-%2-%3.png").arg(folder, qEnvironmentVariable("LUMORA_EXPECTED_RENDERER"), name));
    return image;
}

} // namespace

class TestQuick : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawsThePictureWithTheExpectedRenderer();
    void holdsTheFrameRateCap_data();
    void holdsTheFrameRateCap();
    void drawsAtAFixedScale();
    void followsTheFrameTimeWhenAutomatic();
    void drawsNothingWhileHidden();
    void failureIsOneLine();
    void leavesTheShellsXHandlersAlone();
    void picturesChoicesFollowTheSettings_data();
    void picturesChoicesFollowTheSettings();
    void monitorsTakesTheChoicesNames();
    void settingsPageHoldsEverySetting();

private:
    int framesDrawn() const { return m_pItem->property("framesDrawn").toInt(); }

    QScopedPointer<QQuickView> m_pView;
    QQmlPropertyMap *m_pConfiguration = nullptr;
    QQuickItem *m_pItem = nullptr;
};

// The wallpaper with its default settings, shown.
void TestQuick::init()
{
    m_pView.reset(new QQuickView);
    m_pView->engine()->addImportPath(QStringLiteral(LUMORA_QML_DIR));
    m_pView->engine()->addImportPath(QStringLiteral(LUMORA_SOURCE_DIR "/tests/quick"));
    m_pConfiguration = new QQmlPropertyMap(m_pView.data());
    m_pConfiguration->insert({{QStringLiteral("FrameRate"), 40},
                              {QStringLiteral("AutomaticScale"), true},
                              {QStringLiteral("ResolutionScale"), 100},
                              {QStringLiteral("BatterySaver"), true},
                              {QStringLiteral("Speed"), 1.0},
                              {QStringLiteral("Stars"), 89},
                              {QStringLiteral("Hue"), 0},
                              {QStringLiteral("Drift"), 1.0},
                              {QStringLiteral("Trail"), 1.0},
                              {QStringLiteral("Monitors"), QStringLiteral("each")}});
    m_pView->setInitialProperties({{QStringLiteral("configuration"), QVariant::fromValue(m_pConfiguration)}});
    m_pView->setResizeMode(QQuickView::SizeRootObjectToView);
    m_pView->setSource(QUrl::fromLocalFile(QStringLiteral(LUMORA_SOURCE_DIR "/resources/plasma/contents/ui/main.qml")));
    QVERIFY2(m_pView->status() == QQuickView::Ready, qPrintable(m_pView->errors().isEmpty()
                                                                    ? QString()
                                                                    : m_pView->errors().first().toString()));
    m_pView->resize(viewSize);
    m_pView->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pView.data()));
    const auto items = m_pView->rootObject()->findChildren<QQuickItem *>();
    for (QQuickItem *pItem : items) {
        if (qstrcmp(pItem->metaObject()->className(), "LumoraItem") == 0)
            m_pItem = pItem;
    }
    QVERIFY(m_pItem);
    QTRY_VERIFY(framesDrawn() > 0);
}

void TestQuick::cleanup()
{
    m_pView.reset();
    m_pItem = nullptr;
}

// The picture fills the item; it moves from frame to frame.
void TestQuick::drawsThePictureWithTheExpectedRenderer()
{
    // A renderer that cannot be made is found with the first frame.
    QTRY_COMPARE(m_pItem->property("renderer").toString(), qEnvironmentVariable("LUMORA_EXPECTED_RENDERER"));
    m_pConfiguration->insert(QStringLiteral("AutomaticScale"), false);
    QTRY_COMPARE(m_pItem->property("frameSize").toSize(), viewSize * m_pView->devicePixelRatio());
    const QImage first = grab(*m_pView, QStringLiteral("full"));
    QCOMPARE(first.size(), viewSize * m_pView->devicePixelRatio());
    QVERIFY2(PictureCheck::fault(first).isEmpty(), qPrintable(PictureCheck::fault(first)));
    const int frames = framesDrawn();
    QTRY_VERIFY(framesDrawn() > frames + 5);
    QVERIFY(m_pView->grabWindow() != first);
}

void TestQuick::holdsTheFrameRateCap_data()
{
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<bool>("batterySaver");
    QTest::newRow("10 a second") << 10 << true;
    QTest::newRow("5 a second") << 5 << false;
}

// However fast the frames could come, they come at most at the rate set: n
// frames take at least n - 1 intervals. (The machine's power source is
// unknown here, which counts as mains: the battery saver changes nothing.)
void TestQuick::holdsTheFrameRateCap()
{
    QFETCH(int, frameRate);
    QFETCH(bool, batterySaver);
    m_pConfiguration->insert(QStringLiteral("BatterySaver"), batterySaver);
    m_pConfiguration->insert(QStringLiteral("FrameRate"), frameRate);
    QTRY_COMPARE(m_pItem->property("frameRate").toInt(), frameRate);
    const int first = framesDrawn() + 1;
    QTRY_VERIFY(framesDrawn() >= first);
    QElapsedTimer elapsed;
    elapsed.start();
    const int frames = 6;
    QTRY_VERIFY_WITH_TIMEOUT(framesDrawn() >= first + frames, 30000);
    const qint64 interval = 1000 / frameRate;
    QVERIFY2(elapsed.elapsed() >= (frames - 1) * interval,
             qPrintable(QStringLiteral("%1 frames in %2 ms").arg(frames).arg(elapsed.elapsed())));
}

// A fixed resolution: the frame has that fraction of the item's pixels.
void TestQuick::drawsAtAFixedScale()
{
    m_pConfiguration->insert(QStringLiteral("AutomaticScale"), false);
    m_pConfiguration->insert(QStringLiteral("ResolutionScale"), 50);
    QTRY_COMPARE(m_pItem->property("frameScale").toReal(), 0.5);
    const QSize half = viewSize * m_pView->devicePixelRatio() / 2;
    QTRY_COMPARE(m_pItem->property("frameSize").toSize(), half);
    // Stretched from half the pixels, the particle's white core is softened.
    const QImage frame = grab(*m_pView, QStringLiteral("half"));
    const int softenedCore = 200;
    QVERIFY2(PictureCheck::fault(frame, softenedCore).isEmpty(), qPrintable(PictureCheck::fault(frame, softenedCore)));
}

// Automatic: on a software renderer the frames keep up with a 40 a second
// cap only below full resolution, so the scale moves away from where it
// starts and stays within its range.
void TestQuick::followsTheFrameTimeWhenAutomatic()
{
    const qreal start = m_pItem->property("frameScale").toReal();
    QTRY_VERIFY_WITH_TIMEOUT(!qFuzzyCompare(m_pItem->property("frameScale").toReal(), start), 30000);
    const qreal scale = m_pItem->property("frameScale").toReal();
    QVERIFY2(scale >= 0.1 && scale <= 1.0, qPrintable(QString::number(scale)));
}

// Hidden, the item asks for no frame; shown again, it goes on at the time
// the clock has reached.
void TestQuick::drawsNothingWhileHidden()
{
    QTRY_VERIFY(m_pItem->property("running").toBool());
    m_pItem->setVisible(false);
    QTRY_VERIFY(!m_pItem->property("running").toBool());
    const int frames = framesDrawn();
    // Twelve frame intervals in which a running animation would draw; one
    // frame asked for before the item was hidden may still come.
    QTest::qWait(300);
    QVERIFY2(framesDrawn() <= frames + 1, qPrintable(QStringLiteral("%1 frames while hidden").arg(framesDrawn() - frames)));
    m_pItem->setVisible(true);
    QTRY_VERIFY(m_pItem->property("running").toBool());
    QTRY_VERIFY(framesDrawn() > frames);

    m_pView->hide();
    QTRY_VERIFY(!m_pItem->property("running").toBool());
}

// Where the OpenGL renderer cannot be made, the item says so in one line; a
// renderer that works says nothing.
void TestQuick::failureIsOneLine()
{
    QTRY_VERIFY(framesDrawn() > 2);
    const QStringList said = linesOnStandardError().filter(QRegularExpression(QStringLiteral("^lumora: ")));
    const bool fellBack = qEnvironmentVariableIsSet("LUMORA_TEST_OPENGL_ES");
    QCOMPARE(said.size(), fellBack ? 1 : 0);
    if (fellBack)
        QVERIFY2(said.first().contains(QStringLiteral("the processor draws instead")), qPrintable(said.first()));
}

// A guest in the desktop shell's process, the item, pacing its frames in a
// shown window and asking about the monitor, keeps off the shell's Xlib
// handlers (set by this process as it started).
void TestQuick::leavesTheShellsXHandlersAlone()
{
    QTRY_VERIFY(framesDrawn() > 2);
    QVERIFY2(OwnXHandlers::replaced().isEmpty(), qPrintable(OwnXHandlers::replaced()));
}

// A setting changed on the page reaches the item while it runs, clamped into
// the table's range, and the frames go on.
void TestQuick::picturesChoicesFollowTheSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("speed") << "Speed" << QVariant(2.5) << "speed" << QVariant(2.5);
    QTest::newRow("speed below its range") << "Speed" << QVariant(0.1) << "speed" << QVariant(0.25);
    QTest::newRow("stars") << "Stars" << QVariant(300) << "stars" << QVariant(300);
    QTest::newRow("stars as a real") << "Stars" << QVariant(120.0) << "stars" << QVariant(120);
    QTest::newRow("stars above their range") << "Stars" << QVariant(1000) << "stars" << QVariant(300);
    QTest::newRow("hue") << "Hue" << QVariant(180) << "hue" << QVariant(180);
    QTest::newRow("hue above its range") << "Hue" << QVariant(360) << "hue" << QVariant(359);
    QTest::newRow("drift still") << "Drift" << QVariant(0.0) << "drift" << QVariant(0.0);
    QTest::newRow("trail") << "Trail" << QVariant(3.0) << "trail" << QVariant(3.0);
    QTest::newRow("trail below its range") << "Trail" << QVariant(0.0) << "trail" << QVariant(0.5);
}

void TestQuick::picturesChoicesFollowTheSettings()
{
    QFETCH(QString, setting);
    QFETCH(QVariant, value);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    // At full resolution, where the picture check knows the particle's core.
    m_pConfiguration->insert(QStringLiteral("AutomaticScale"), false);
    QTRY_COMPARE(m_pItem->property("frameSize").toSize(), viewSize * m_pView->devicePixelRatio());
    QSignalSpy changed(m_pItem, SIGNAL(choicesChanged()));
    m_pConfiguration->insert(setting, value);
    QTRY_COMPARE(m_pItem->property(qPrintable(property)), expected);
    QCOMPARE(changed.count(), 1);
    const int frames = framesDrawn();
    QTRY_VERIFY(framesDrawn() > frames + 2);
    const QImage frame = grab(*m_pView, property);
    // The main particle's core by itself: its saturation floor keeps every
    // channel above 196 of 255, whatever the hue; the stars that mostly
    // whiten it may lie elsewhere with other choices.
    const int coreAlone = 190;
    QVERIFY2(PictureCheck::fault(frame, coreAlone).isEmpty(), qPrintable(PictureCheck::fault(frame, coreAlone)));
}

// "span": the item shows its screen's part of one picture over all screens,
// taken as the settings file takes the choice; anything else is "each".
void TestQuick::monitorsTakesTheChoicesNames()
{
    QCOMPARE(m_pItem->property("monitors").toString(), QStringLiteral("each"));
    m_pItem->setProperty("monitors", QStringLiteral("span"));
    QCOMPARE(m_pItem->property("monitors").toString(), QStringLiteral("span"));
    m_pItem->setProperty("monitors", QStringLiteral("bogus"));
    QCOMPARE(m_pItem->property("monitors").toString(), QStringLiteral("each"));
}

// Plasma's wallpaper dialog and the lock screen's appearance page show
// config.qml and keep each of its cfg_ properties in the setting of that
// name in main.xml: every setting has its property, of its type.
void TestQuick::settingsPageHoldsEverySetting()
{
    QQmlComponent page(m_pView->engine(),
                       QUrl::fromLocalFile(QStringLiteral(LUMORA_SOURCE_DIR "/resources/plasma/contents/ui/config.qml")));
    QScopedPointer<QObject> pPage(page.create());
    QVERIFY2(pPage, qPrintable(page.errorString()));
    QFile settings(QStringLiteral(LUMORA_SOURCE_DIR "/resources/plasma/contents/config/main.xml"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&settings);
    QStringList names;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("entry"))
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        names << name;
        const QVariant value = pPage->property(qPrintable(QStringLiteral("cfg_") + name));
        QVERIFY2(value.isValid(), qPrintable(QStringLiteral("no cfg_%1 on the settings page").arg(name)));
        const QMetaType expected = type == QLatin1String("Bool")     ? QMetaType::fromType<bool>()
                                   : type == QLatin1String("Double") ? QMetaType::fromType<double>()
                                   : type == QLatin1String("String") ? QMetaType::fromType<QString>()
                                                                     : QMetaType::fromType<int>();
        QVERIFY2(value.metaType() == expected, qPrintable(QStringLiteral("cfg_%1 is a %2").arg(name, value.typeName())));
    }
    QCOMPARE(names, QStringList({QStringLiteral("FrameRate"), QStringLiteral("AutomaticScale"),
                                 QStringLiteral("ResolutionScale"), QStringLiteral("BatterySaver"), QStringLiteral("Speed"),
                                 QStringLiteral("Stars"), QStringLiteral("Hue"), QStringLiteral("Drift"), QStringLiteral("Trail"),
                                 QStringLiteral("Monitors")}));
}

// OpenGL ES, which Plasma on Wayland may give Qt Quick, has none of the
// fixed-function calls that the picture's shaders are written with: they do
// not build there.
int main(int argc, char **argv)
{
    captureStandardError();
    if (qEnvironmentVariableIsSet("LUMORA_TEST_OPENGL_ES")) {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        QSurfaceFormat::setDefaultFormat(format);
    }
    QGuiApplication application(argc, argv);
    OwnXHandlers::install();
    TestQuick test;
    const int status = QTest::qExec(&test, argc, argv);
    // What the test printed, back where it belongs.
    for (const QString &line : linesOnStandardError())
        std::fprintf(stdout, "stderr: %s\n", qPrintable(line));
    return status;
}

#include "test_quick.moc"
