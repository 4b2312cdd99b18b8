// The settings table against what reads it and what describes it to hosts:
// values from outside, the hack's options, and the descriptions that
// XScreenSaver and Plasma read (a renamed key, a changed default or range
// fails here).

#include "app/HackOptions.h"
#include "core/SettingsTable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// QTest keeps each table value by its meta type, so addColumn and QFETCH can carry a SettingKey
// only once the enum is declared here. The macro specialises a Qt template and therefore has to
// stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SettingKey)

namespace {

using Host = Setting::Host;

// The path is relative to the source tree: LUMORA_SOURCE_DIR has to be a string literal, since it
// is joined to the slash at compile time. An unreadable file ends the whole run through qFatal,
// because QVERIFY returns without a value and so cannot be used in a helper that returns one.
QString sourceText(const QString &path)
{
    QFile file(QStringLiteral(LUMORA_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// The elements of an XML file that have the attribute key, by its value.
QHash<QString, QXmlStreamAttributes> elementsBy(const QString &path, const QString &key)
{
    QHash<QString, QXmlStreamAttributes> elements;
    QXmlStreamReader reader(sourceText(path));
    // Malformed XML also makes atEnd() true, so the loop stops on it as it does at the real end.
    // The hasError() check after the loop is what tells a broken file from a complete one.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.attributes().hasAttribute(key))
            elements.insert(reader.attributes().value(key).toString(), reader.attributes());
    }
    if (reader.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return elements;
}

// A kcfg entry: its type and the text of its default, min and max.
struct Entry
{
    QString type;
    // Keyed by the name of the child element, such as default, min or max, with its text
    // unconverted, so each test can compare it as text or as a number.
    QHash<QString, QString> fields;
};

QHash<QString, Entry> kcfgEntries(const QString &path)
{
    QHash<QString, Entry> entries;
    QXmlStreamReader reader(sourceText(path));
    // Empty until the first entry starts, which keeps the elements around the entries from being
    // read as fields. It is not cleared when an entry ends, so the reader relies on nothing but
    // further entries following: readElementText would fail on a later element that has children.
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("entry")) {
            current = reader.attributes().value(QLatin1String("name")).toString();
            // The index operator creates the entry even if it has no children, so its name still
            // takes part in the comparison of names.
            entries[current].type = reader.attributes().value(QLatin1String("type")).toString();
        } else if (!current.isEmpty() && reader.name() != QLatin1String("label")) {
            // The name is copied before the text is read, because name() is a view into the reader
            // and readElementText moves the reader on to the end tag.
            const QString field = reader.name().toString();
            entries[current].fields.insert(field, reader.readElementText());
        }
    }
    if (reader.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return entries;
}

// The names under which one host knows the settings; a setting without a view for that host is
// left out. They are sorted because the other side of the comparison comes from hash keys or from
// page order. Comparing two sorted lists then fails both for a name the table lacks and for one
// the description lacks.
QStringList viewNames(Host host)
{
    QStringList names;
    for (const Setting &setting : SettingsTable::settings) {
        if (const Setting::View *pView = setting.view(host))
            names << QLatin1String(pView->name);
    }
    names.sort();
    return names;
}

// The table holds the default in the setting's own unit, while a view's low and high are in the
// host's unit. Compare a default with those bounds, or with a host's file, only after this
// conversion.
double defaultInView(const Setting &setting, const Setting::View &view)
{
    return Setting::inUnit(setting.defaultValue, view.unit);
}

} // namespace

class TestSettingsTable : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot once for each row of the slot with the same name plus _data, so the two
    // have to be renamed together.
    void valuesFromOutside_data();
    void valuesFromOutside();
    void viewsLieWithinTheRange();
    void hackOffersItsSettings();
    void xscreensaverDescriptionFollowsTheTable();
    void plasmaConfigurationFollowsTheTable();
    void plasmaPagesUseEverySetting();
    void manPageNamesEveryOption();
};

// Each row gives a raw value, the value that should be kept and whether a complaint is due. Two
// repairs are told apart: a number outside the range moves to the nearest bound, as 2000000
// becomes 1000000, while a value that is no usable number gives way to the default, here 25000 for
// Delay and 1.0 for Scale.
void TestSettingsTable::valuesFromOutside_data()
{
    QTest::addColumn<SettingKey>("key");
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<QVariant>("kept");
    QTest::addColumn<bool>("complained");

    QTest::newRow("whole number") << SettingKey::Delay << QVariant("40000") << QVariant(40000) << false;
    QTest::newRow("number typed") << SettingKey::Delay << QVariant(0) << QVariant(0) << false;
    QTest::newRow("above the range") << SettingKey::Delay << QVariant("2000000") << QVariant(1000000) << true;
    QTest::newRow("below the range") << SettingKey::Scale << QVariant("0.01") << QVariant(0.1) << true;
    // Halves round up, 2.5 to 3, and the change is reported although 3 lies within the range.
    QTest::newRow("fraction for a whole number") << SettingKey::Delay << QVariant("2.5") << QVariant(3) << true;
    QTest::newRow("no number") << SettingKey::Delay << QVariant("fast") << QVariant(25000) << true;
    // Qt parses "nan" and "inf" as numbers, so a failed conversion does not catch them.
    // Comparisons with NaN are false, so a plain range check would miss it as well. Infinity is
    // expected to give the default, not the upper bound.
    QTest::newRow("not a number") << SettingKey::Scale << QVariant("nan") << QVariant(1.0) << true;
    QTest::newRow("infinite") << SettingKey::Scale << QVariant("inf") << QVariant(1.0) << true;
    QTest::newRow("empty") << SettingKey::Scale << QVariant(QString()) << QVariant(1.0) << true;
    QTest::newRow("list") << SettingKey::Delay << QVariant(QStringList{"1", "2"}) << QVariant(25000) << true;
    QTest::newRow("truth") << SettingKey::ManualClose << QVariant("true") << QVariant(true) << false;
    QTest::newRow("untruth") << SettingKey::ManualClose << QVariant("false") << QVariant(false) << false;
    // As QVariant reads a truth, which the manual-close flag always was.
    QTest::newRow("any other text is true") << SettingKey::ManualClose << QVariant("yes") << QVariant(true) << false;
    QTest::newRow("zero is false") << SettingKey::BatterySaver << QVariant("0") << QVariant(false) << false;
}

void TestSettingsTable::valuesFromOutside()
{
    QFETCH(SettingKey, key);
    QFETCH(QVariant, raw);
    QFETCH(QVariant, kept);
    QFETCH(bool, complained);

    QString problem;
    const QVariant value = SettingsTable::setting(key).accepted(raw, &problem);
    // QVariant calls an int 3 and a double 3.0 equal, so the type is compared on its own before
    // the value.
    QCOMPARE(value.userType(), kept.userType());
    QCOMPARE(value, kept);
    QCOMPARE(!problem.isEmpty(), complained);
}

// A host's range in its own unit must come back inside the setting's range,
// and the default inside each host's.
void TestSettingsTable::viewsLieWithinTheRange()
{
    for (const Setting &setting : SettingsTable::settings) {
        QVERIFY2(setting.defaultValue >= setting.minimum && setting.defaultValue <= setting.maximum, setting.name);
        for (const Setting::View &view : setting.views) {
            if (view.host == Host::None)
                continue;
            const double low = Setting::fromUnit(view.low, view.unit);
            const double high = Setting::fromUnit(view.high, view.unit);
            const QByteArray where = QByteArray(setting.name) + " as " + view.name;
            // Converting to the setting's unit can reverse the order of the ends, as a rate would
            // against a delay, so the smaller and the larger result are picked out before they are
            // compared.
            QVERIFY2(qMin(low, high) >= setting.minimum && qMax(low, high) <= setting.maximum, where);
            const double shown = defaultInView(setting, view);
            QVERIFY2(shown >= view.low && shown <= view.high, where);
        }
    }
}

// Every option of the table reaches the hack's parser and usage, at both
// ends of its range.
void TestSettingsTable::hackOffersItsSettings()
{
    const QString usage = HackOptions::usage(QStringLiteral("hack"));
    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pOption = setting.view(Host::Hack);
        if (!pOption)
            continue;
        const QString option = QStringLiteral("--") + QLatin1String(pOption->name);
        // The character after the name must be a space, before a value, or a closing bracket,
        // after a flag. Otherwise an option would also be found as the beginning of a longer one.
        QVERIFY2(usage.contains(option + QLatin1Char(' ')) || usage.contains(option + QLatin1Char(']')),
                 qPrintable(option));
        const SettingKey key = SettingKey(setting.key);
        if (setting.type == Setting::Type::Bool) {
            const HackOptions given = HackOptions::parse({QStringLiteral("hack"), option}, QString());
            QVERIFY2(given.isValid(), qPrintable(given.error));
            // A flag takes no value and turns the setting to the opposite of its default: a
            // default of 0 must become true, any other default false.
            QCOMPARE(given.settings.toBool(key), setting.defaultValue == 0);
            continue;
        }
        if (setting.type == Setting::Type::Choice) {
            const QStringList names = setting.choiceNames();
            QVERIFY2(usage.contains(option + QLatin1Char(' ') + names.join(QLatin1Char('|'))), qPrintable(option));
            for (int place = 0; place < names.size(); ++place) {
                const HackOptions given = HackOptions::parse({QStringLiteral("hack"), option, names.at(place)}, QString());
                QVERIFY2(given.isValid(), qPrintable(given.error));
                // A choice is held as its place in choiceNames(), so reordering the names changes
                // what each number means.
                QCOMPARE(given.settings.toInt(key), place);
            }
            // All names run together match none of them as long as there are at least two, so the
            // parser has to refuse the text.
            const HackOptions unnamed = HackOptions::parse({QStringLiteral("hack"), option, names.join(QString())}, QString());
            QVERIFY2(!unnamed.isValid(), qPrintable(option));
            continue;
        }
        for (double end : {pOption->low, pOption->high}) {
            // Ten significant digits write a bound such as 1000000 in full, where the usual six
            // would give 1e+06.
            const HackOptions given = HackOptions::parse({QStringLiteral("hack"), option, QString::number(end, 'g', 10)}, QString());
            QVERIFY2(given.isValid(), qPrintable(given.error));
            // The parsed value is compared with the bound unconverted, so the hack's view has to
            // use the setting's own unit.
            QCOMPARE(given.settings.toReal(key), end);
        }
        // Twice the upper bound plus one is above it even when the bound is 0, and it stays whole
        // when the bound is whole, so a refusal is due to the range and not to a fraction: 1000000
        // gives 2000001. The command line refuses such a number, while accepted() moves it to the
        // bound.
        const HackOptions beyond =
            HackOptions::parse({QStringLiteral("hack"), option, QString::number(pOption->high * 2 + 1, 'g', 10)}, QString());
        QVERIFY2(!beyond.isValid(), qPrintable(option));
    }
}

void TestSettingsTable::xscreensaverDescriptionFollowsTheTable()
{
    const QString path = QStringLiteral("resources/desktop/lumora-xscreensaver.xml");
    const QHash<QString, QXmlStreamAttributes> elements = elementsBy(path, QStringLiteral("id"));
    QStringList ids = elements.keys();
    ids.sort();
    QCOMPARE(ids, viewNames(Host::XScreenSaver));

    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pView = setting.view(Host::XScreenSaver);
        if (!pView)
            continue;
        const QXmlStreamAttributes attributes = elements.value(QLatin1String(pView->name));
        // The hack's view is used without a null check: a setting described to XScreenSaver must
        // have a hack option too, since that option is what XScreenSaver passes.
        const QString option = QStringLiteral("--") + QLatin1String(setting.view(Host::Hack)->name);
        if (setting.type == Setting::Type::Bool) {
            // XScreenSaver passes the option where the box differs from the default.
            const QString passedWhen = setting.defaultValue == 0 ? QStringLiteral("arg-set") : QStringLiteral("arg-unset");
            QCOMPARE(attributes.value(passedWhen).toString(), option);
            continue;
        }
        // A number is a slider under the label the settings pages give it.
        QCOMPARE(attributes.value(QLatin1String("type")).toString(), QStringLiteral("slider"));
        QCOMPARE(attributes.value(QLatin1String("_label")).toString(), QLatin1String(setting.label));
        // XScreenSaver puts the slider's value in place of the percent sign.
        QCOMPARE(attributes.value(QLatin1String("arg")).toString(), option + QStringLiteral(" %"));
        QCOMPARE(attributes.value(QLatin1String("low")).toDouble(), pView->low);
        QCOMPARE(attributes.value(QLatin1String("high")).toDouble(), pView->high);
        QCOMPARE(attributes.value(QLatin1String("default")).toDouble(), defaultInView(setting, *pView));
    }
}

void TestSettingsTable::plasmaConfigurationFollowsTheTable()
{
    const QHash<QString, Entry> entries = kcfgEntries(QStringLiteral("resources/plasma/contents/config/main.xml"));
    QStringList names = entries.keys();
    names.sort();
    QCOMPARE(names, viewNames(Host::Plasma));

    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pView = setting.view(Host::Plasma);
        if (!pView)
            continue;
        const Entry entry = entries.value(QLatin1String(pView->name));
        const QString name = QLatin1String(pView->name);
        if (setting.type == Setting::Type::Bool) {
            QCOMPARE(entry.type, QStringLiteral("Bool"));
            QCOMPARE(entry.fields.value(QStringLiteral("default")), setting.defaultValue != 0 ? QStringLiteral("true") : QStringLiteral("false"));
            continue;
        }
        if (setting.type == Setting::Type::Choice) {
            QCOMPARE(entry.type, QStringLiteral("String"));
            // A choice is configured by text, so its default is compared in the form stored()
            // gives and not as a number.
            QCOMPARE(entry.fields.value(QStringLiteral("default")), setting.stored(setting.defaultVariant()).toString());
            continue;
        }
        QVERIFY2(entry.type == QLatin1String("Int") || entry.type == QLatin1String("Double"), qPrintable(name));
        // The texts are compared as numbers, so 1 and 1.0 in the file count as the same.
        QCOMPARE(entry.fields.value(QStringLiteral("default")).toDouble(), defaultInView(setting, *pView));
        QCOMPARE(entry.fields.value(QStringLiteral("min")).toDouble(), pView->low);
        QCOMPARE(entry.fields.value(QStringLiteral("max")).toDouble(), pView->high);
    }
}

// The page offers each setting within its range, and the wallpaper hands
// each to the item.
void TestSettingsTable::plasmaPagesUseEverySetting()
{
    const QString page = sourceText(QStringLiteral("resources/plasma/contents/ui/config.qml"));
    const QString wallpaper = sourceText(QStringLiteral("resources/plasma/contents/ui/main.qml"));
    QStringList offered;
    // Plasma ties a page's cfg_ properties to the configuration entries of the same name. Only
    // alias and string declarations are matched, so a property declared with another type would
    // count as missing.
    const QRegularExpression alias(QStringLiteral(R"(property (?:alias|string) cfg_(\w+)\b)"));
    for (auto match = alias.globalMatch(page); match.hasNext();)
        offered << match.next().captured(1);
    offered.sort();
    QCOMPARE(offered, viewNames(Host::Plasma));

    for (const Setting &setting : SettingsTable::settings) {
        const Setting::View *pView = setting.view(Host::Plasma);
        if (!pView)
            continue;
        const QString name = QLatin1String(pView->name);
        QVERIFY2(wallpaper.contains(QStringLiteral("wallpaper.configuration.") + name), qPrintable(name));
        if (setting.type == Setting::Type::Bool)
            continue;
        if (setting.type == Setting::Type::Choice) {
            for (const QString &choice : setting.choiceNames())
                QVERIFY2(page.contains(QStringLiteral("value: \"%1\"").arg(choice)), qPrintable(name + QLatin1Char(' ') + choice));
            continue;
        }
        // Finds the control behind the alias: from "cfg_X: slider.value" it captures "slider",
        // whose id the next pattern looks up.
        const QString control = QRegularExpression(QStringLiteral("cfg_%1: (\\w+)\\.").arg(name)).match(page).captured(1);
        // The page is matched as text, not loaded, so its layout matters: after the id, from must
        // come before to, with no closing brace between them, and both must be plain numbers
        // without a sign.
        const QRegularExpression bounds(QStringLiteral(R"(id: %1\b[^}]*from: ([\d.]+)[^}]*to: ([\d.]+))").arg(control));
        const QRegularExpressionMatch match = bounds.match(page);
        QVERIFY2(match.hasMatch(), qPrintable(name));
        QCOMPARE(match.captured(1).toDouble(), pView->low);
        QCOMPARE(match.captured(2).toDouble(), pView->high);
    }
}

void TestSettingsTable::manPageNamesEveryOption()
{
    const QString page = sourceText(QStringLiteral("resources/desktop/lumora-xscreensaver.6"));
    for (const QString &option : viewNames(Host::Hack)) {
        QString written = QStringLiteral("\\-\\-") + option;
        // Escapes the hyphens within the name as roff wants them. The lookbehind skips the two
        // already escaped in front, so an option a-b becomes \-\-a\-b.
        written.replace(QRegularExpression(QStringLiteral("(?<!\\\\)-")), QStringLiteral("\\-"));
        // The man macro .B sets a whole line in bold, as suits a flag, and .BI alternates bold and
        // italic, as suits an option with a value.
        QVERIFY2(page.contains(QStringLiteral(".B ") + written) || page.contains(QStringLiteral(".BI ") + written),
                 qPrintable(option));
    }
}

// Starts a QCoreApplication only, so the test needs no display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsTable)
#include "test_settings_table.moc"
