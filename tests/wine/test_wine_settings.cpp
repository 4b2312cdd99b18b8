// Settings mode of lumora.scr under Wine: the dialog opens for every
// settings command line, Space on the check box flips the manual-close
// option, and closing stores it in the registry, with the choices of the
// picture under their own names; the About dialog's rows come from the
// Windows probes.

#include "tests/wine/WinePrefix.h"

#include "dialogs/MachineId.h"
#include "dialogs/SystemText.h"
#include "platform/CpuidBrand.h"

#include <QtTest>

namespace {

const QSize screenSize(800, 600);
const int dialogShownMs = 90000;
const int endMs = 15000;

} // namespace

class TestWineSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void spaceFlipsTheOptionAndClosingStoresIt_data();
    void spaceFlipsTheOptionAndClosingStoresIt();
    void closingStoresTheChoicesOfThePicture();
    void aboutRowsComeFromTheWindowsProbes();

private:
    bool startDialog(const QStringList &arguments);
    QString registryValue(const QString &key, const QString &value) const;

    WinePrefix m_prefix;
    QScopedPointer<XSession> m_pSession;
    QScopedPointer<WineProcess> m_pLumora;
};

void TestWineSettings::initTestCase()
{
    QVERIFY(m_prefix.create());
}

void TestWineSettings::cleanup()
{
    m_pLumora.reset();
    m_prefix.stopPrograms();
    m_pSession.reset();
}

// Starts the program and waits until its dialog, one window, is shown and
// has the keyboard focus.
bool TestWineSettings::startDialog(const QStringList &arguments)
{
    m_pSession.reset(new XSession);
    if (!m_pSession->start({screenSize}, true))
        return false;
    m_pLumora.reset(new WineProcess);
    m_pLumora->start(m_prefix, m_pSession.data(), arguments);
    return activateOnlyWindow(*m_pSession, m_pLumora->processId(), dialogShownMs) != 0;
}

void TestWineSettings::spaceFlipsTheOptionAndClosingStoresIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");

    // The check box has the focus; Shift+Tab from it wraps round to the
    // last control, the Close button.
    QTest::newRow("/c, stored off, Space, Escape")
        << QStringList{"/c"} << false << QStringList{"space", "Escape"} << "true";
    QTest::newRow("/c:1234, stored on, Space, Close")
        << QStringList{"/c:1234"} << true << QStringList{"space", "shift+Tab", "space"} << "false";
    QTest::newRow("no argument, stored on, untouched, Escape") << QStringList() << true << QStringList{"Escape"}
                                                               << "true";
}

void TestWineSettings::spaceFlipsTheOptionAndClosingStoresIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, stored);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);

    QVERIFY(m_prefix.storeManualClose(stored));
    QVERIFY(startDialog(arguments));
    QCOMPARE(m_pLumora->loggedRenderer(), LumoraProcess::expectedRenderer());
    const XSession::XWindow dialog = m_pSession->windowsOf(m_pLumora->processId(), 0).value(0);
    for (const QString &key : keys) {
        QVERIFY(m_pSession->xdotool({"key", key}));
        // Taken in before the next key comes (the last one may close it).
        QVERIFY(wineProgramTookIn(*m_pSession, dialog) || !m_pSession->exists(dialog));
    }
    QVERIFY(m_pLumora->endsWithZeroWithin(endMs));
    QCOMPARE(m_prefix.storedManualClose(), expected);
}

// The speed's slider is the control after the check box; every other choice
// is stored at its default.
void TestWineSettings::closingStoresTheChoicesOfThePicture()
{
    QVERIFY(startDialog({"/c"}));
    const XSession::XWindow dialog = m_pSession->windowsOf(m_pLumora->processId(), 0).value(0);
    for (const QString &key : {"Tab", "End"}) {
        QVERIFY(m_pSession->xdotool({"key", key}));
        QVERIFY(wineProgramTookIn(*m_pSession, dialog));
    }
    QVERIFY(m_pSession->xdotool({"key", "Escape"}));
    QVERIFY(m_pLumora->endsWithZeroWithin(endMs));
    const QString key = QStringLiteral("HKCU\\Software\\lumora");
    QCOMPARE(registryValue(key, "speed"), QStringLiteral("4"));
    QCOMPARE(registryValue(key, "monitors"), QStringLiteral("each"));
    for (const char *name : {"stars", "hue", "drift", "trail"})
        QVERIFY2(!registryValue(key, QLatin1String(name)).isEmpty(), name);
}

QString TestWineSettings::registryValue(const QString &key, const QString &value) const
{
    QString output;
    m_prefix.reg({"query", key, "/v", value}, &output);
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 3 && words.at(0) == value)
            return words.at(2);
    }
    return QString();
}

void TestWineSettings::aboutRowsComeFromTheWindowsProbes()
{
    m_pSession.reset(new XSession);
    QVERIFY(m_pSession->start({screenSize}, true));
    WineProcess about(QStringLiteral(LUMORA_ABOUT_ROWS));
    about.start(m_prefix, m_pSession.data(), {});
    QVERIFY(about.endsWithZeroWithin(dialogShownMs));
    QMap<QString, QString> rows;
    for (const QString &line : QString::fromUtf8(about.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('\t')))
            rows.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1).trimmed());
    }
    qInfo() << rows;

    // The identifier of Wine's machine, in the application-specific form.
    const QString machineGuid = registryValue("HKLM\\Software\\Microsoft\\Cryptography", "MachineGuid");
    QVERIFY(!machineGuid.isEmpty());
    const QString machineId = rows.value("Machine ID:");
    QCOMPARE(machineId, MachineId::applicationSpecific(machineGuid.toLatin1()));
    QVERIFY(!machineId.contains(machineGuid, Qt::CaseInsensitive));
    QVERIFY(!machineId.contains(QString(machineGuid).remove('-'), Qt::CaseInsensitive));

    // The processor's own brand, and the clock rate Windows recorded.
    const QString megahertz = registryValue("HKLM\\Hardware\\Description\\System\\CentralProcessor\\0", "~MHz");
    bool isNumber = false;
    const int clock = megahertz.toInt(&isNumber, 0);
    QVERIFY2(isNumber, qPrintable(megahertz));
    QCOMPARE(rows.value("CPU:"), QStringLiteral("%1 %2").arg(SystemText::processorText(CpuidBrand::read()),
                                                             SystemText::processorSpeedText(clock)));

    QVERIFY(!rows.value("RAM:").isEmpty());
    QVERIFY2(rows.value("System:").startsWith("Windows"), qPrintable(rows.value("System:")));
    QCOMPARE(rows.value("Logical processors:"), QLocale().toString(qint64(QThread::idealThreadCount())));
}

QTEST_GUILESS_MAIN(TestWineSettings)

#include "test_wine_settings.moc"
