// The XScreenSaver hack's command line.

#include "app/HackOptions.h"

#include <QtTest>

Q_DECLARE_METATYPE(HackOptions::Target)

class TestHack : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void usageNamesEveryOption();
};

void TestHack::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("screenSaverWindow");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<HackOptions::Target>("target");
    QTest::addColumn<quint64>("window");
    QTest::addColumn<QString>("display");

    using T = HackOptions::Target;
    const QString unset;

    QTest::newRow("no options: own window") << QStringList{} << unset << true << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window") << QStringList{"--window"} << unset << true << T::OwnWindow << quint64(0) << "";
    QTest::newRow("-window") << QStringList{"-window"} << unset << true << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--root without XSCREENSAVER_WINDOW") << QStringList{"--root"} << unset << true << T::RootWindow << quint64(0) << "";
    QTest::newRow("-root with decimal XSCREENSAVER_WINDOW") << QStringList{"-root"} << "4194311" << true << T::GivenWindow << quint64(4194311) << "";
    QTest::newRow("--root with hexadecimal XSCREENSAVER_WINDOW") << QStringList{"--root"} << "0x400007" << true << T::GivenWindow << quint64(0x400007) << "";
    QTest::newRow("--root with empty XSCREENSAVER_WINDOW") << QStringList{"--root"} << "" << true << T::RootWindow << quint64(0) << "";
    QTest::newRow("--root with bogus XSCREENSAVER_WINDOW") << QStringList{"--root"} << "window" << false << T::RootWindow << quint64(0) << "";
    QTest::newRow("XSCREENSAVER_WINDOW alone changes nothing") << QStringList{} << "0x400007" << true << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window-id decimal") << QStringList{"--window-id", "123"} << unset << true << T::GivenWindow << quint64(123) << "";
    QTest::newRow("-window-id hexadecimal") << QStringList{"-window-id", "0x1e00003"} << unset << true << T::GivenWindow << quint64(0x1e00003) << "";
    QTest::newRow("--window-id upper-case prefix") << QStringList{"--window-id", "0XFF"} << unset << true << T::GivenWindow << quint64(255) << "";
    QTest::newRow("--window-id missing") << QStringList{"--window-id"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window-id zero") << QStringList{"--window-id", "0"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window-id not a number") << QStringList{"--window-id", "abc"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window-id negative") << QStringList{"--window-id", "-5"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--window-id over 32 bits") << QStringList{"--window-id", "0x100000000"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("--display") << QStringList{"--display", ":3"} << unset << true << T::OwnWindow << quint64(0) << ":3";
    QTest::newRow("-display with --root") << QStringList{"-display", "host:1.0", "--root"} << unset << true << T::RootWindow << quint64(0) << "host:1.0";
    QTest::newRow("--display missing") << QStringList{"--display"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("the last target wins") << QStringList{"--window-id", "7", "--window"} << unset << true << T::OwnWindow << quint64(0) << "";
    QTest::newRow("unknown option") << QStringList{"--fps"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("bare word") << QStringList{"root"} << unset << false << T::OwnWindow << quint64(0) << "";
    QTest::newRow("equals form is not an option") << QStringList{"--window-id=5"} << unset << false << T::OwnWindow << quint64(0) << "";
}

void TestHack::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, screenSaverWindow);
    QFETCH(bool, valid);
    QFETCH(HackOptions::Target, target);
    QFETCH(quint64, window);
    QFETCH(QString, display);

    const HackOptions options = HackOptions::parse(QStringList{"lumora-xscreensaver"} + arguments, screenSaverWindow);
    QCOMPARE(options.isValid(), valid);
    if (!valid)
        return;
    QCOMPARE(options.target, target);
    QCOMPARE(quint64(options.window), window);
    QCOMPARE(options.display, display);
}

void TestHack::usageNamesEveryOption()
{
    const QString usage = HackOptions::usage("lumora-xscreensaver");
    QVERIFY(usage.startsWith("Usage: lumora-xscreensaver "));
    for (const char *option : {"--root", "--window", "--window-id", "--display"})
        QVERIFY2(usage.contains(option), option);
}

QTEST_GUILESS_MAIN(TestHack)
#include "test_hack.moc"
