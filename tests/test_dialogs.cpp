// The settings dialog and the About dialog: their rows, buttons and links,
// the manual-close option and the choices of the picture and when they are
// saved, and the About dialog opened modally from the settings dialog.

#include "core/QtApplication.h"
#include "dialogs/Links.h"
#include "dialogs/MachineId.h"
#include "dialogs/QtDialogAbout.h"
#include "dialogs/QtDialogSetting.h"
#include "dialogs/SettingSlider.h"
#include "dialogs/SystemText.h"
#include "kit/QtFrameSeparator.h"
#include "kit/QtLabelHttp.h"
#include "animation/QtLumora.h"
#include "picture/PictureChoices.h"
#include "tests/support/DialogSupport.h"
#include "tests/support/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Restores the default locale a test changed.
struct DefaultLocale
{
    // Takes effect at construction and lasts for the object's scope, so a test must give it a
    // name; an unnamed one would be undone at the end of its statement.
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // Goes back to the system's locale, not to whichever was the default before, so nested uses
    // would not restore the outer one.
    ~DefaultLocale() { QLocale::setDefault(QLocale::system()); }
};

// Null if the dialog's layout is of another kind.
QFormLayout *formOf(QWidget &dialog)
{
    return qobject_cast<QFormLayout *>(dialog.layout());
}

// Null for a row made of a label and a field as well as for one that is not there, which lets a
// test tell the two kinds of row apart.
QWidget *spanningRow(QFormLayout *form, int row)
{
    QLayoutItem *item = form->itemAt(row, QFormLayout::SpanningRole);
    return item ? item->widget() : nullptr;
}

// One null stands for three failures: no spanning row, a widget that is no label, or a label not
// exactly centred. Callers then need a single check.
QLabel *centredLabelRow(QFormLayout *form, int row)
{
    auto *label = qobject_cast<QLabel *>(spanningRow(form, row));
    if (label && label->alignment() != Qt::AlignCenter)
        return nullptr;
    return label;
}

QString linkText(const char *url, const QString &text)
{
    // Both arguments are filled in by one call, so a percent sign followed by a digit in the
    // address is not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(url), text);
}

// QIcon has no comparison of its own, so icons are compared as the pixels they draw at size 16.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16).toImage();
}

QImage styleIcon(QStyle::StandardPixmap pixmap)
{
    return iconImage(QApplication::style()->standardIcon(pixmap, nullptr, nullptr));
}

// The text of the settings file, read without QSettings and its cache.
QByteArray storedSettings()
{
    return SettingsFile::read(QtApplication::instance()->settingsPath());
}

// A file that isn't there is no error; the result of the removal is not looked at.
void removeStoredSettings()
{
    QFile::remove(QtApplication::instance()->settingsPath());
}

// Every setting back at its default, and none stored.
void resetSettings()
{
    // Goes through the application's own values, since removing the file alone would leave what an
    // earlier test chose in memory.
    for (const Setting &setting : SettingsTable::settings)
        QtApplication::instance()->setSetting(SettingKey(setting.key), setting.defaultVariant());
    removeStoredSettings();
}

// Replaces the whole file and has the application read it, so that a dialog built afterwards shows
// these values.
void storeSettings(const QByteArray &text)
{
    removeStoredSettings();
    QVERIFY(SettingsFile::write(QtApplication::instance()->settingsPath(), text));
    QtApplication::instance()->loadSettings();
}

// The choices of the picture the settings dialog offers, in the table's
// order: its rows below the check box.
QVector<const Setting *> pictureChoices()
{
    // Holds pointers into the settings table, not copies, so its entries are the very ones the
    // table's other users see.
    QVector<const Setting *> choices;
    for (const Setting &setting : SettingsTable::settings) {
        // A setting without a view for the dialog is not offered there. Manual close is left out
        // because it has the check box and not a row of its own among the choices.
        if (setting.view(Setting::Host::Dialog) && SettingKey(setting.key) != SettingKey::ManualClose)
            choices << &setting;
    }
    return choices;
}

// Rows 0 to 2 hold the animation, a separator and the check box.
const int firstChoiceRow = 3;

// Worked out from the table, so that a new choice moves the rows below it without a change here.
// With six choices, for example, the tune is row 9, the buttons row 10 and the form has 11 rows.
int tuneRow()
{
    return firstChoiceRow + pictureChoices().size();
}

int buttonsRow()
{
    return tuneRow() + 1;
}

const Setting &settingNamed(const QString &name)
{
    for (const Setting &setting : SettingsTable::settings) {
        if (name == QLatin1String(setting.name))
            return setting;
    }
    // qFatal ends the program, so no return value is needed for an unknown name.
    qFatal("no setting %s", qPrintable(name));
}

// The middle of the check box's indicator: the check box spans the form, but
// only its indicator and text take clicks.
QPoint indicatorOf(QCheckBox *checkBox)
{
    const int indicatorWidth = checkBox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, checkBox);
    // For an indicator 14 wide in a check box 20 high this is the point (7, 10), counted from the
    // check box's top left corner.
    return QPoint(indicatorWidth / 2, checkBox->height() / 2);
}

// Hands the click straight to the check box, without asking whether a modal dialog is open;
// clickThroughWindow is the one to use for that question.
void clickCheckBox(QCheckBox *checkBox)
{
    QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, indicatorOf(checkBox));
}

// A left click delivered through the window, as the window system delivers
// it, so that a modal dialog blocks it.
void clickThroughWindow(QCheckBox *checkBox)
{
    // windowHandle() is null until the window has been created, so the dialog must be shown before
    // this is called. The point is converted because the click is given in the window's
    // coordinates.
    QWidget *window = checkBox->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      checkBox->mapTo(window, indicatorOf(checkBox)));
}

} // namespace

// Each test builds its dialogs on the stack, but the application object and its settings file are
// shared by all of them. A test that depends on a setting therefore puts it in place first and
// does not count on what the one before left. Tests of modal dialogs register their handler before
// opening the dialog, since the opening call returns only once it is closed.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void aboutRowsInOrder();
    void aboutBuildDateFollowsTheLocale();
    void aboutButtons();
    void aboutClosesWithCloseAndEscape();
    void aboutQtButtonOpensQtsAboutBox();
    void aboutLinksOpenTheirPages();
    void settingsRowsInOrder();
    void settingsCheckBoxShowsTheFlag_data();
    void settingsCheckBoxShowsTheFlag();
    void settingsClicksChangeTheFlagAndSaveOnDestruction_data();
    void settingsClicksChangeTheFlagAndSaveOnDestruction();
    void settingsOfferEveryPictureChoiceWithTheTablesRange();
    void settingsMovingAChoiceShowsItAtOnceAndSavesItWithTheDialog_data();
    void settingsMovingAChoiceShowsItAtOnceAndSavesItWithTheDialog();
    void settingsStoredChoicesAreShownAndKeptAsTheyWere();
    void settingsTuneLinkOpensItsPage();
    void settingsCloseButtonAndEscapeClose();
    void settingsOpensANewModalAboutPerClick();
    void dialogsHaveAFixedSize();
};

namespace {

// A horizontal box of two buttons, one the standard Close button with its
// standard text, role and style icon.
bool hasTwoButtonsWithStandardClose(QDialogButtonBox *box)
{
    // The pointer is null when there is no Close button; the test for it comes before its uses in
    // the chain below, which stops at the first false. The expected text is taken from a fresh
    // button box, so it holds in any language or style.
    QPushButton *close = box->button(QDialogButtonBox::Close);
    return box->orientation() == Qt::Horizontal && box->buttons().size() == 2 && close
        && box->buttonRole(close) == QDialogButtonBox::RejectRole
        && close->text() == QDialogButtonBox(QDialogButtonBox::Close).button(QDialogButtonBox::Close)->text()
        && iconImage(close->icon()) == styleIcon(QStyle::SP_DialogCloseButton);
}

} // namespace

// Goes down the form by fixed row numbers: three centred lines, a separator at 3, the seven label
// and field rows 4 to 10, a separator at 11, the quotation at 12 and the buttons at 13. A row
// added in between shifts the numbers here and in the other About tests.
void TestDialogs::aboutRowsInOrder()
{
    QtDialogAbout about(nullptr);
    QCOMPARE(about.objectName(), QStringLiteral("QtDialogAbout"));
    QVERIFY(qobject_cast<QtDialog *>(&about));
    // The whole set of flags is compared, so a hint for a close or system menu button that slipped
    // in would fail.
    QCOMPARE(about.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QVERIFY(about.windowTitle().isEmpty());
    QVERIFY(!about.testAttribute(Qt::WA_SetWindowIcon));

    QFormLayout *form = formOf(about);
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 14);

    QLabel *author = centredLabelRow(form, 0);
    // A missing row gives a null label, which the cast passes on as null, so the test stops here
    // before the label is used.
    QVERIFY(qobject_cast<QtLabelHttp *>(author));
    QCOMPARE(author->text(), linkText(Links::authorsPage, QLatin1String(Links::authorsCredit)));
    QCOMPARE(QUrl(QLatin1String(Links::authorsPage)).scheme(), QStringLiteral("https"));

    QLabel *built = centredLabelRow(form, 1);
    QVERIFY(built);
    // The build line has to be a plain label, with nothing to click, unlike the lines above and
    // below it.
    QVERIFY(!qobject_cast<QtLabelHttp *>(built));
    QCOMPARE(built->text(), QStringLiteral("Build on ") + about.buildDateText());

    QLabel *shader = centredLabelRow(form, 2);
    QVERIFY(qobject_cast<QtLabelHttp *>(shader));
    QCOMPARE(shader->text(), linkText(Links::shaderPage, QStringLiteral("Based on lumora shader")));
    QVERIFY(qobject_cast<QtFrameSeparator *>(spanningRow(form, 3)));

    const QStringList labels{"Host name:", "Machine ID:", "CPU:", "Logical processors:",
                             "RAM:", "System:", "Compiled with "};
    // The values differ between machines, so they are taken at run time from the system or from
    // the dialog's own text methods. The order must match the labels above, as both lists are
    // walked with one index.
    const QStringList fields{
        QSysInfo::machineHostName(),
        MachineId::applicationSpecific(QSysInfo::machineUniqueId()),
        about.processorText() + QLatin1Char(' ') + about.processorSpeedText(),
        QLocale().toString(qint64(QThread::idealThreadCount())),
        about.memoryText(),
        QSysInfo::prettyProductName(),
        SystemText::compilerText()};
    for (int index = 0; index < labels.size(); ++index) {
        const int row = 4 + index;
        // Checked before the label and field items are used: only a row that isn't spanning has
        // them.
        QVERIFY(!form->itemAt(row, QFormLayout::SpanningRole));
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto *field = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        QVERIFY(label && field);
        QCOMPARE(label->text(), labels.at(index));
        QCOMPARE(field->text(), fields.at(index));
        // Fields keep a label's default alignment; only the spanning rows are centred.
        QCOMPARE(field->alignment(), QLabel().alignment());
        qInfo("%s %s", qPrintable(label->text()), qPrintable(field->text()));
    }

    // The machine identifier shown is never the raw one.
    const QByteArray rawId = QSysInfo::machineUniqueId();
    // Row 5 is the second label and field row, the machine ID.
    const QString shownId = qobject_cast<QLabel *>(form->itemAt(5, QFormLayout::FieldRole)->widget())->text();
    // Some systems have no machine identifier, and then there is nothing that could show through.
    if (!rawId.isEmpty()) {
        QVERIFY(!shownId.contains(QString::fromLatin1(rawId), Qt::CaseInsensitive));
        // The form of a random (version 4) UUID without hyphens: 12 + 1 + 3 + 1 + 15 makes 32
        // lower-case hexadecimal digits, with the fixed 4 at the 13th place and the variant digit,
        // 8 to b, at the 17th.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}$"))
                    .match(shownId).hasMatch());
    }

    QVERIFY(qobject_cast<QtFrameSeparator *>(spanningRow(form, 11)));
    QLabel *quotation = centredLabelRow(form, 12);
    QVERIFY(quotation);
    QCOMPARE(quotation->text(), QStringLiteral("\"I am not scared of what I saw, but what I did not see...\""));
    // Counts the two quotation marks as well, so a changed or doubled space is noticed.
    QCOMPARE(quotation->text().size(), 58);
    QVERIFY(qobject_cast<QDialogButtonBox *>(spanningRow(form, 13)));
}

void TestDialogs::aboutBuildDateFollowsTheLocale()
{
    // In force before the dialog is built and until the test ends, so that the dialog, the parsing
    // and the expected text all use German.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    QtDialogAbout about(nullptr);
    const QString date = about.buildDateText();
    QVERIFY(!date.isEmpty());
    // Built today or at most a few years ago, written the German way.
    const QDate built = QLocale().toDate(date, QLocale::LongFormat);
    // The date is invalid if the text isn't in the German long format, so this also proves the
    // language. The bounds catch a year read wrongly, such as one with a missing century.
    QVERIFY2(built.isValid() && built <= QDate::currentDate() && built.year() >= 2022, qPrintable(date));
    // Takes the parsed date the long way round: 5 March 2024 becomes the English text "Mar 5
    // 2024", which SystemText has to turn back into the very words the dialog shows.
    QCOMPARE(date, SystemText::buildDateText(QLocale(QLocale::English).toString(built, "MMM d yyyy"),
                                             QLocale()));
    QCOMPARE(centredLabelRow(formOf(about), 1)->text(), QStringLiteral("Build on ") + date);
}

void TestDialogs::aboutButtons()
{
    QtDialogAbout about(nullptr);
    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(formOf(about), 13));
    QVERIFY(box);
    QVERIFY(hasTwoButtonsWithStandardClose(box));
    QPushButton *close = box->button(QDialogButtonBox::Close);

    const QList<QAbstractButton *> actions = box->buttons();
    // The list's order is not relied on: the logo button is whichever of the two is not Close.
    QAbstractButton *qtLogo = actions.at(0) == close ? actions.at(1) : actions.at(0);
    QCOMPARE(box->buttonRole(qtLogo), QDialogButtonBox::ActionRole);
    QCOMPARE(qtLogo->parent(), box);
    // The button carries a picture only, so its icon is compared with the resource it has to come
    // from.
    QVERIFY(qtLogo->text().isEmpty());
    QVERIFY(!qtLogo->icon().isNull());
    QCOMPARE(iconImage(qtLogo->icon()), iconImage(QIcon(QStringLiteral(":/icon/qt.png"))));
    // The icon keeps the size an ordinary push button gives it, not one of its own.
    QCOMPARE(qtLogo->iconSize(), QPushButton().iconSize());
}

void TestDialogs::aboutClosesWithCloseAndEscape()
{
    QtDialogAbout about(nullptr);
    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(formOf(about), 13));
    // Registered before exec(), which runs its own event loop and does not return until the
    // handler has closed the dialog.
    onNextModal<QtDialogAbout>([&](QtDialogAbout *modal) {
        // Makes sure that the dialog found is this one and not another of the same class.
        QCOMPARE(modal, &about);
        QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    about.exec();
    QVERIFY(!about.isVisible());

    onNextModal<QtDialogAbout>([&](QtDialogAbout *modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The same object is run a second time, so closing it with the button must leave it fit to be
    // opened again.
    about.exec();
    QVERIFY(!about.isVisible());
    // Escape counts as rejecting the dialog.
    QCOMPARE(about.result(), int(QDialog::Rejected));
}

// Two modal loops, one inside the other: exec() runs the About dialog, whose handler clicks the
// logo and so opens Qt's message box, whose handler accepts it. Control then unwinds in reverse,
// and the results are kept in locals and checked after exec() has returned.
void TestDialogs::aboutQtButtonOpensQtsAboutBox()
{
    QtDialogAbout about(nullptr);
    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(formOf(about), 13));
    QAbstractButton *qtLogo = box->buttons().at(0) == box->button(QDialogButtonBox::Close)
                                  ? box->buttons().at(1) : box->buttons().at(0);
    QString aboutQtTitle;
    bool aboutStillOpen = false;
    onNextModal<QtDialogAbout>([&](QtDialogAbout *) {
        // Must be waiting before the click below, which comes back only when the message box has
        // been dismissed.
        onNextModal<QMessageBox>([&](QMessageBox *message) {
            // Copied out now, because the message box isn't there any more when the title is
            // compared.
            aboutQtTitle = message->windowTitle();
            message->accept();
        });
        QTest::mouseClick(qtLogo, Qt::LeftButton);
        // Back in the About dialog, which is still open.
        aboutStillOpen = about.isVisible() && QApplication::activeModalWidget() == &about;
        // Without this exec() would never return.
        about.close();
    });
    about.exec();
    QCOMPARE(aboutQtTitle, QStringLiteral("About Qt"));
    QVERIFY(aboutStillOpen);
}

void TestDialogs::aboutLinksOpenTheirPages()
{
    // Set up before any click, so that it catches both pages as they are asked for.
    UrlRecorder recorder;
    QtDialogAbout about(nullptr);
    about.show();
    // The click is aimed at the middle of the label, which has its final place only once the
    // dialog has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The rows of the author and the shader, clicked in the order in which the recorded addresses
    // are compared.
    for (int row : {0, 2}) {
        QLabel *link = centredLabelRow(formOf(about), row);
        // The centred link text covers the middle of the label.
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    }
    // Tries again for a while, as the request may arrive only after the event loop has run.
    QTRY_COMPARE(recorder.urls, (QList<QUrl>{QUrl(QLatin1String(Links::authorsPage)),
                                             QUrl(QLatin1String(Links::shaderPage))}));
}

// Covers the fixed frame of the dialog: the window, the kind of each row, the tab order and the
// buttons. What the choice rows contain is left to
// settingsOfferEveryPictureChoiceWithTheTablesRange.
void TestDialogs::settingsRowsInOrder()
{
    QtDialogSetting settings(nullptr);
    QCOMPARE(settings.objectName(), QStringLiteral("QtDialogSetting"));
    QVERIFY(qobject_cast<QtDialog *>(&settings));
    QCOMPARE(settings.parentWidget(), nullptr);
    QCOMPARE(settings.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QVERIFY(settings.windowTitle().isEmpty());
    QVERIFY(!settings.testAttribute(Qt::WA_SetWindowIcon));
    // Unlike the About dialog opened from it, this one does not block other windows.
    QVERIFY(!settings.isModal());

    QFormLayout *form = formOf(settings);
    QVERIFY(form);
    QCOMPARE(form->rowCount(), buttonsRow() + 1);
    // Spanning rows are expected above the choices and from the tune on; the rows between must
    // each be a label with a field. With six choices, rows 3 to 8 are the ones that do not span.
    for (int row = 0; row < buttonsRow() + 1; ++row)
        QCOMPARE(bool(spanningRow(form, row)), row < firstChoiceRow || row >= tuneRow());

    auto *animation = qobject_cast<QtLumora *>(spanningRow(form, 0));
    QVERIFY(animation);
    QCOMPARE(animation->parentWidget(), &settings);
    QCOMPARE(animation->windowType(), Qt::Widget);
    // Compared with a bare OpenGL widget under the same parent: embedded in the dialog, the
    // animation may carry no window flags of its own, such as those of a full-screen window.
    QCOMPARE(animation->windowFlags(), QOpenGLWidget(&settings).windowFlags());
    QVERIFY(qobject_cast<QtFrameSeparator *>(spanningRow(form, 1)));

    auto *manualClose = qobject_cast<QCheckBox *>(spanningRow(form, 2));
    QVERIFY(manualClose);
    QCOMPARE(manualClose->text(), QStringLiteral("Manual close (ALT+F4)"));

    // Tab goes from the check box through the choices, in the table's order,
    // to the tune's link and the buttons.
    QStringList tabOrder;
    // The focus chain is a ring, so the walk ends when it is back at the check box.
    for (QWidget *widget = manualClose->nextInFocusChain(); widget != manualClose; widget = widget->nextInFocusChain()) {
        // The chain also holds widgets Tab doesn't stop at, such as plain labels, and these are
        // skipped. Controls without an object name are listed by their class.
        if (widget->focusPolicy() & Qt::TabFocus)
            tabOrder << (widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName());
    }
    QStringList expectedOrder;
    for (const Setting *setting : pictureChoices())
        expectedOrder << QLatin1String(setting->name);
    // The link and the two buttons have no object names, so their classes stand for them.
    expectedOrder << "QtLabelHttp" << "QPushButton" << "QPushButton";
    QCOMPARE(tabOrder.join(" "), expectedOrder.join(" "));

    auto *tune = qobject_cast<QtLabelHttp *>(centredLabelRow(form, tuneRow()));
    QVERIFY(tune);
    QCOMPARE(tune->text(), QStringLiteral("<a href=\"%1\">&#119136; &#119137; Recomended tune &#119138; &#119139;</a>")
                               .arg(QLatin1String(Links::tunePage)));
    // The page must be fetched over an encrypted connection, like the authors' page.
    QCOMPARE(QUrl(QLatin1String(Links::tunePage)).scheme(), QStringLiteral("https"));

    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(form, buttonsRow()));
    QVERIFY(box);
    QVERIFY(hasTwoButtonsWithStandardClose(box));
    QPushButton *close = box->button(QDialogButtonBox::Close);
    QAbstractButton *about = box->buttons().at(0) == close ? box->buttons().at(1) : box->buttons().at(0);
    QCOMPARE(about->text(), QStringLiteral("About..."));
    QCOMPARE(about->parent(), box);
    QCOMPARE(box->buttonRole(about), QDialogButtonBox::ActionRole);
    // Both buttons take their icons from the current style, so the expected picture is asked of
    // the style too.
    QCOMPARE(iconImage(about->icon()), styleIcon(QStyle::SP_FileDialogInfoView));
    QVERIFY(!about->icon().isNull() && !close->icon().isNull());
}

void TestDialogs::settingsCheckBoxShowsTheFlag_data()
{
    QTest::addColumn<bool>("manualClose");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestDialogs::settingsCheckBoxShowsTheFlag()
{
    QFETCH(bool, manualClose);
    // Set before the dialog is built, which has to pick the value up by itself.
    QtApplication::instance()->setManualClose(manualClose);
    QtDialogSetting settings(nullptr);
    auto *checkBox = qobject_cast<QCheckBox *>(spanningRow(formOf(settings), 2));
    QCOMPARE(checkBox->isChecked(), manualClose);
    // Showing the flag does not change it.
    QCOMPARE(QtApplication::instance()->isManualClose(), manualClose);
}

// Even and odd numbers of clicks from both starting values; the row without a click shows that the
// file is written even when nothing was changed.
void TestDialogs::settingsClicksChangeTheFlagAndSaveOnDestruction_data()
{
    QTest::addColumn<bool>("initially");
    QTest::addColumn<int>("clicks");

    QTest::newRow("off, no click") << false << 0;
    QTest::newRow("off, one click") << false << 1;
    QTest::newRow("off, two clicks") << false << 2;
    QTest::newRow("on, one click") << true << 1;
    QTest::newRow("on, three clicks") << true << 3;
    QTest::newRow("on, four clicks") << true << 4;
}

void TestDialogs::settingsClicksChangeTheFlagAndSaveOnDestruction()
{
    QFETCH(bool, initially);
    QFETCH(int, clicks);

    QtApplication *application = QtApplication::instance();
    application->setManualClose(initially);
    // With no file at the start, whatever is read later was written by this dialog.
    removeStoredSettings();
    {
        // The inner block sets the moment of saving: the dialog is destroyed at its closing brace,
        // and the file is compared right after.
        QtDialogSetting settings(nullptr);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        auto *checkBox = qobject_cast<QCheckBox *>(spanningRow(formOf(settings), 2));
        bool expected = initially;
        for (int click = 0; click < clicks; ++click) {
            clickCheckBox(checkBox);
            expected = !expected;
            QCOMPARE(checkBox->isChecked(), expected);
            // The flag has to follow each click at once, not when the dialog closes.
            QCOMPARE(application->isManualClose(), expected);
        }
        // close() only hides a dialog that lives on the stack; its destructor has not run yet.
        settings.close();
        // Nothing is written before the dialog goes.
        QCOMPARE(storedSettings(), QByteArray());
    }
    // An odd number of clicks turns the starting value round. On with three clicks gives true !=
    // true, so off; on with four gives false != true, so on.
    const bool final = (clicks % 2 == 1) != initially;
    QCOMPARE(storedSettings(), SettingsFile::storedAs(final));
    QCOMPARE(application->isManualClose(), final);
}

// Holds every row of the picture's choices against its entry in the settings table, then drives
// each slider to both ends and watches the application's value follow.
void TestDialogs::settingsOfferEveryPictureChoiceWithTheTablesRange()
{
    // Fixes the decimal point, as "1.00" would be written with a comma in many other locales.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Done before the dialog is built, because its controls are then compared with the defaults.
    resetSettings();
    // The value shown beside each slider at the default, the least and the
    // most it offers.
    const QHash<QString, QStringList> shown{
        {"speed", {"1.00\u00d7", "0.25\u00d7", "4.00\u00d7"}},
        {"stars", {"89", "20", "300"}},
        {"hue", {"0\u00b0", "0\u00b0", "359\u00b0"}},
        {"drift", {"1.00\u00d7", "0.00\u00d7", "4.00\u00d7"}},
        {"trail", {"1.00\u00d7", "0.50\u00d7", "3.00\u00d7"}},
    };
    QtApplication *application = QtApplication::instance();
    QtDialogSetting settings(nullptr);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QFormLayout *form = formOf(settings);
    const QVector<const Setting *> choices = pictureChoices();
    // Where the sliders lie in the dialog: one above the other, alike.
    QVector<QRect> places;
    for (int index = 0; index < choices.size(); ++index) {
        const Setting &setting = *choices.at(index);
        const QString name = QLatin1String(setting.name);
        const SettingKey key = SettingKey(setting.key);
        // Never null here: pictureChoices() takes only settings that have a view for the dialog.
        const Setting::View &view = *setting.view(Setting::Host::Dialog);
        const int row = firstChoiceRow + index;
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), QString::fromUtf8(setting.label) + QLatin1Char(':'));
        QWidget *field = form->itemAt(row, QFormLayout::FieldRole)->widget();

        // A setting with named choices gets a combo box, whose index is the value itself. It has
        // no range, so the slider checks below are passed over.
        if (setting.type == Setting::Type::Choice) {
            auto *box = qobject_cast<QComboBox *>(field);
            QVERIFY2(box, qPrintable(name));
            QCOMPARE(box->objectName(), name);
            QCOMPARE(box->count(), setting.choiceNames().size());
            QCOMPARE(box->currentIndex(), int(setting.defaultValue));
            // findText returns the first match, so an item finds its own place only if no earlier
            // one has the same text.
            for (int place = 0; place < box->count(); ++place)
                QVERIFY(!box->itemText(place).isEmpty() && box->findText(box->itemText(place)) == place);
            continue;
        }
        auto *slider = qobject_cast<SettingSlider *>(field);
        QVERIFY2(slider, qPrintable(name));
        QCOMPARE(slider->slider()->objectName(), name);
        // Each slider sits inside a widget with its value beside it, so its place is converted to
        // the dialog's coordinates before being compared with the first one's.
        places << QRect(slider->slider()->mapTo(&settings, QPoint()), slider->slider()->size());
        QCOMPARE(places.last().left(), places.first().left());
        QCOMPARE(places.last().width(), places.first().width());
        QCOMPARE(slider->value(), setting.defaultValue);
        // A slider setting missing from the table of expected texts gives an empty string and
        // fails, so a new one has to be added there.
        QCOMPARE(slider->valueText(), shown.value(name).value(0));
        // A real number in hundredths, a whole one in ones.
        const int steps = setting.type == Setting::Type::Real ? 100 : 1;
        // For speed, 4.00 less 0.25 in hundredths makes 375 steps; for stars, 300 less 20 makes
        // 280. Rounding takes away what the binary fractions leave over.
        QCOMPARE(slider->slider()->maximum() - slider->slider()->minimum(), qRound((view.high - view.low) * steps));
        const QVector<QPair<int, double>> ends{{slider->slider()->minimum(), view.low},
                                               {slider->slider()->maximum(), view.high}};
        for (int end = 0; end < ends.size(); ++end) {
            // Moving the inner slider is enough: the wrapper's value, the application's setting
            // and the text beside it must all follow at once.
            slider->slider()->setValue(ends.at(end).first);
            QCOMPARE(slider->value(), ends.at(end).second);
            QCOMPARE(application->setting(key).toDouble(), ends.at(end).second);
            // Places 1 and 2 of the expected texts are the least and the most; place 0 was the
            // default.
            QCOMPARE(slider->valueText(), shown.value(name).value(1 + end));
        }
    }
    resetSettings();
}

// Each row is one key press on a control at its default, with the value it leads to and the text
// that value has in the file.
void TestDialogs::settingsMovingAChoiceShowsItAtOnceAndSavesItWithTheDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<QByteArray>("stored");

    // End goes to the top of the slider, 400 hundredths, so 4.0, which is stored without decimals.
    QTest::newRow("speed, End") << "speed" << int(Qt::Key_End) << QVariant(4.0) << QByteArray("4");
    QTest::newRow("stars, Home") << "stars" << int(Qt::Key_Home) << QVariant(20) << QByteArray("20");
    // A page is a tenth of the range.
    QTest::newRow("hue, Page Up") << "hue" << int(Qt::Key_PageUp) << QVariant(35) << QByteArray("35");
    // From the default of 100 hundredths one step right is 101, so 1.01; the next row goes one
    // step left, to 0.99.
    QTest::newRow("drift, Right") << "drift" << int(Qt::Key_Right) << QVariant(1.01) << QByteArray("1.01");
    QTest::newRow("trail, Left") << "trail" << int(Qt::Key_Left) << QVariant(0.99) << QByteArray("0.99");
    // Down moves the combo box from place 0 to place 1. The file holds the choice's name, not its
    // number.
    QTest::newRow("monitors, Down") << "monitors" << int(Qt::Key_Down) << QVariant(1) << QByteArray("span");
}

void TestDialogs::settingsMovingAChoiceShowsItAtOnceAndSavesItWithTheDialog()
{
    QFETCH(QString, name);
    QFETCH(int, pressed);
    QFETCH(QVariant, chosen);
    QFETCH(QByteArray, stored);

    // The setting is found by name, which is also the object name of its control and its key in
    // the file.
    const SettingKey key = SettingKey(settingNamed(name).key);
    QtApplication *application = QtApplication::instance();
    resetSettings();
    {
        QtDialogSetting settings(nullptr);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        // Before the key press the picture runs on its defaults, so the change seen later comes
        // from the key.
        QCOMPARE(settings.animation()->session().choices(), PictureChoices());
        auto *control = settings.findChild<QWidget *>(name);
        QVERIFY(control);
        QTest::keyClick(control, Qt::Key(pressed));

        QCOMPARE(application->setting(key), chosen);
        // Defaults with just the one setting changed, so the comparison below also shows that no
        // other choice moved along with it.
        SettingValues expected;
        QVERIFY(expected.set(key, chosen));
        // Guards the next check: if this choice had no effect on the picture, that comparison
        // would pass without proving anything.
        QVERIFY(PictureChoices::from(expected) != PictureChoices());
        QCOMPARE(settings.animation()->session().choices(), PictureChoices::from(expected));
        settings.close();
        // Closing hides the dialog but writes nothing; the file appears when the block ends.
        QCOMPARE(storedSettings(), QByteArray());
    }
    // The whole file is compared: the defaults, with this one value in place of its own.
    QCOMPARE(storedSettings(), SettingsFile::withValue(SettingsFile::storedAs(false), name.toLatin1(), stored));
    resetSettings();
}

// There is no Cancel: closing keeps what was stored, the values never
// touched written back as they were read.
void TestDialogs::settingsStoredChoicesAreShownAndKeptAsTheyWere()
{
    storeSettings(SettingsFile::storedChoices());
    QtApplication *application = QtApplication::instance();
    {
        QtDialogSetting settings(nullptr);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        // The slider counts in hundredths, so 250 is a stored speed of 2.50; hue below is a whole
        // number and stands as it is.
        QCOMPARE(settings.findChild<QSlider *>("speed")->value(), 250);
        QCOMPARE(settings.findChild<QSlider *>("hue")->value(), 200);
        QCOMPARE(settings.findChild<QComboBox *>("monitors")->currentIndex(), 1);
        const PictureChoices shown = settings.animation()->session().choices();
        QCOMPARE(shown, PictureChoices::from(application->settings()));
        // Fixed values beside the comparison above, which would also hold if neither the dialog
        // nor the application had read the file.
        QVERIFY(shown.bSpanScreens && shown.stars == 150 && shown.trail == 3.f);
        QTest::keyClick(&settings, Qt::Key_Escape);
        QVERIFY(!settings.isVisible());
    }
    // Read after the dialog has been destroyed and has saved; the text must be the same byte for
    // byte.
    QCOMPARE(storedSettings(), SettingsFile::storedChoices());
    // Loads once more, to show that the text written back still means the same values to the
    // application.
    application->loadSettings();
    QCOMPARE(application->setting(SettingKey::Monitors), QVariant(1));
    QCOMPARE(application->setting(SettingKey::Drift), QVariant(0.5));
    resetSettings();
}

void TestDialogs::settingsTuneLinkOpensItsPage()
{
    // In place before the click, so that the page is recorded.
    UrlRecorder recorder;
    QtDialogSetting settings(nullptr);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QLabel *tune = centredLabelRow(formOf(settings), tuneRow());
    QTest::mouseClick(tune, Qt::LeftButton, Qt::NoModifier, tune->rect().center());
    QTRY_COMPARE(recorder.urls, QList<QUrl>{QUrl(QLatin1String(Links::tunePage))});
}

// Closes the same dialog twice, first with the button and then with Escape, so it must also be
// possible to show it again after the first time.
void TestDialogs::settingsCloseButtonAndEscapeClose()
{
    QtDialogSetting settings(nullptr);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(formOf(settings), buttonsRow()));
    QTest::mouseClick(box->button(QDialogButtonBox::Close), Qt::LeftButton);
    QVERIFY(!settings.isVisible());

    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QTest::keyClick(&settings, Qt::Key_Escape);
    QVERIFY(!settings.isVisible());
}

// Each click on About runs a modal dialog to its end inside mouseClick, where the handler inspects
// and closes it. The two counters then tell a new dialog per click from one that is kept and shown
// again.
void TestDialogs::settingsOpensANewModalAboutPerClick()
{
    QtApplication *application = QtApplication::instance();
    application->setManualClose(false);
    QtDialogSetting settings(nullptr);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QFormLayout *form = formOf(settings);
    auto *checkBox = qobject_cast<QCheckBox *>(spanningRow(form, 2));
    auto *box = qobject_cast<QDialogButtonBox *>(spanningRow(form, buttonsRow()));
    QAbstractButton *aboutButton = box->buttons().at(0) == box->button(QDialogButtonBox::Close)
                                       ? box->buttons().at(1) : box->buttons().at(0);

    int opened = 0;
    int destroyed = 0;
    // Called while the About dialog is open, and it must close it at the end, or the click that
    // opened it would never return.
    const auto inspect = [&](QtDialogAbout *about) {
        ++opened;
        // The one before is gone before this one exists.
        QCOMPARE(destroyed, opened - 1);
        // Counts the moment of destruction itself. The counter is a local of the test, which
        // outlives every About dialog opened here.
        connect(about, &QObject::destroyed, [&] { ++destroyed; });
        QCOMPARE(about->parentWidget(), &settings);
        QVERIFY(about->isModal());
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        // The settings dialog takes no input meanwhile.
        clickThroughWindow(checkBox);
        // Both the flag and the check box must be as before: a click that got through would have
        // changed the two together.
        QCOMPARE(application->isManualClose(), false);
        QCOMPARE(checkBox->isChecked(), false);
        about->close();
    };

    for (int click = 1; click <= 2; ++click) {
        // The handler serves one dialog, so it is registered again for each click.
        onNextModal<QtDialogAbout>(inspect);
        QTest::mouseClick(aboutButton, Qt::LeftButton);
        QCOMPARE(opened, click);
        // Deleted as soon as it was closed.
        QCOMPARE(destroyed, click);
        QVERIFY(settings.isVisible());
    }
    // The dialogs have the settings dialog as parent, so one that was only hidden would still be
    // found among its children.
    QCOMPARE(settings.findChildren<QtDialogAbout *>().size(), 0);

    // The same click reaches the check box once no About dialog is open.
    clickThroughWindow(checkBox);
    QCOMPARE(application->isManualClose(), true);
}

void TestDialogs::dialogsHaveAFixedSize()
{
    QtDialogSetting settings(nullptr);
    QtDialogAbout about(nullptr);
    // Both are cast to the common base, as the list needs one type. SetFixedSize makes the layout
    // hold the dialog at its size hint.
    for (QDialog *dialog : {static_cast<QDialog *>(&settings), static_cast<QDialog *>(&about)}) {
        QCOMPARE(dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Taken only after the window is shown, when the layout has settled the size.
        const QSize size = dialog->size();
        QCOMPARE(dialog->minimumSize(), size);
        QCOMPARE(dialog->maximumSize(), size);
        // Asks for more room in both directions; with the least and the greatest size equal,
        // nothing may change.
        dialog->resize(size + QSize(100, 100));
        QCOMPARE(dialog->size(), size);
    }
    QWidget *animation = spanningRow(formOf(settings), 0);
    // The animation would otherwise be the widget most easily stretched by the form, so its size
    // is checked by itself.
    QCOMPARE(animation->size(), animation->sizeHint());
}

int main(int argc, char *argv[])
{
    // The tests' settings live in a folder of their own.
    QTemporaryDir configHome;
    // Set before the application object is built, so that it never sees the settings of the person
    // running the tests.
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QtApplication application(argc, argv);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogs.moc"
