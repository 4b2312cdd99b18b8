// The widget kit: the dialog base, the hyperlink label, the separator, the
// colour button and the single-file open dialog.

#include "kit/QtDialog.h"
#include "kit/QtDialogFileOpen.h"
#include "kit/QtFrameSeparator.h"
#include "kit/QtLabelHttp.h"
#include "kit/QtPushButtonColor.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include "tests/support/DialogSupport.h"

#include <functional>

// Exercises the kit's widgets by building them, showing them, sending them mouse and key events,
// and then reading their properties, signals and painted pixels. A modal dialog blocks the call
// that opens it, so a test first registers with onNextModal what is to be done to the dialog and
// only then triggers it. In the same way a UrlRecorder must exist before a link is activated,
// since the opened addresses are read from it. All the tests share the one QApplication that main
// creates, after it has ruled out native dialogs and set the resolution that the pixel positions
// depend on.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The horizontal logical resolution, which decides whether the fixed pixel positions of the swatch
// test apply.
int dpiOf(const QWidget &widget)
{
    return widget.logicalDpiX();
}

} // namespace

class TestKit : public QObject
{
    Q_OBJECT

private slots:
    void classesNameThemselves();
    void dialogHasATitleBarWithoutButtons();
    void escapeRejectsADialog();
    void labelHoldsOneLink_data();
    void labelHoldsOneLink();
    void labelIsAnInteractiveWrappingLink();
    void longLinkTextWraps();
    void linkOpensWithTheMouse();
    void linkOpensWithTheKeyboard();
    void separatorIsASunkenLineAcrossTheForm();
    void swatchMargin_data();
    void swatchMargin();
    void swatchIsInsetAndOutlined();
    void acceptedColourIsReportedOnce_data();
    void acceptedColourIsReportedOnce();
    void rejectedColourIsNotReported();
    void spaceDoesNotOpenTheColourDialog();
    void fileDialogOpensOneExistingFile();
};

// Compares what the meta-object system knows of each class with what the class is meant to add, so
// that a new property, enumerator or slot does not slip in unnoticed.
void TestKit::classesNameThemselves()
{
    // The parent owns the five objects and deletes them at the end of the test.
    QWidget parent;
    const QList<QObject *> objects{new QtDialog(&parent),
                                   new QtLabelHttp(QStringLiteral("https://a"), QStringLiteral("a"), &parent),
                                   new QtFrameSeparator(&parent),
                                   new QtPushButtonColor(Qt::red, &parent),
                                   new QtDialogFileOpen(&parent)};
    for (QObject *object : objects) {
        const QMetaObject *meta = object->metaObject();
        QCOMPARE(object->objectName(), QString::fromLatin1(meta->className()));
        // The count includes what is inherited and the offset is the inherited part alone, so
        // equal numbers mean that the class adds nothing of its own. The next two lines do the
        // same for enumerators and class information.
        QCOMPARE(meta->propertyCount(), meta->propertyOffset());
        QCOMPARE(meta->enumeratorCount(), meta->enumeratorOffset());
        QCOMPARE(meta->classInfoCount(), meta->classInfoOffset());
        const bool isColorButton = qobject_cast<QtPushButtonColor *>(object) != nullptr;
        // The difference is the number of signals, slots and invokable methods the class itself
        // declares: one for the colour button, its signal, and none for the others.
        QCOMPARE(meta->methodCount() - meta->methodOffset(), isColorButton ? 1 : 0);
    }
    QVERIFY(qobject_cast<QtDialog *>(objects.at(0)));
    QVERIFY(qobject_cast<QtLabelHttp *>(objects.at(1)));
    QVERIFY(qobject_cast<QtFrameSeparator *>(objects.at(2)));
    QVERIFY(qobject_cast<QtDialogFileOpen *>(objects.at(4)));

    // Method indices run on through the base classes, so the offset is the index of the first
    // method that the class declares itself.
    const QMetaMethod signal = QtPushButtonColor::staticMetaObject.method(
        QtPushButtonColor::staticMetaObject.methodOffset());
    QCOMPARE(signal.methodSignature(), QByteArray("colorChanged(QColor)"));
    QCOMPARE(signal.methodType(), QMetaMethod::Signal);
    QCOMPARE(signal.access(), QMetaMethod::Public);
    // The name of the parameter is stored in the meta-object too, so renaming it in the header
    // makes this test fail.
    QCOMPARE(signal.parameterNames(), QList<QByteArray>{"_cPushButtonColor"});
}

void TestKit::dialogHasATitleBarWithoutButtons()
{
    QWidget owner;
    QtDialog dialog(&owner);
    QCOMPARE(dialog.parentWidget(), &owner);
    // CustomizeWindowHint switches off the default decorations, so of these only the title bar
    // asked for by WindowTitleHint is left, without a close button.
    QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The sum of the flags: 0x3 for a dialog, 0x1000 for the title and 0x2000000 for the
    // customised frame. Any further hint would change it.
    QCOMPARE(int(dialog.windowFlags()), 0x2001003);
    // With this attribute closing would delete the dialog, which must not happen to one that lives
    // on the stack as here.
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.windowTitle().isEmpty());

    QtDialog topLevel(nullptr);
    QVERIFY(topLevel.isWindow());
    QCOMPARE(topLevel.windowFlags(), dialog.windowFlags());
}

void TestKit::escapeRejectsADialog()
{
    QtDialog dialog(nullptr);
    // A new dialog's result is already Rejected. Starting from Accepted makes the last check prove
    // that Escape set it.
    dialog.setResult(QDialog::Accepted);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// richText is the exact text the label must hold, and shown is what a reader sees once that text
// is laid out.
void TestKit::labelHoldsOneLink_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("richText");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "https://example.org/a?b=c&d=e" << "A page"
                           << "<a href=\"https://example.org/a?b=c&d=e\">A page</a>" << "A page";
    // The references must reach the label unchanged and become characters only in the layout.
    // 119136 is 0x1D160, which takes four bytes in UTF-8: f0 9d 85 a0.
    QTest::newRow("character references")
        << "https://example.org/tune" << "&#119136; &#119137; Recomended tune &#119138; &#119139;"
        << "<a href=\"https://example.org/tune\">&#119136; &#119137; Recomended tune &#119138; &#119139;</a>"
        << QString::fromUtf8("\xf0\x9d\x85\xa0 \xf0\x9d\x85\xa1 Recomended tune \xf0\x9d\x85\xa2 \xf0\x9d\x85\xa3");
    // Filling a template with one arg() call after another would replace the %2 inside the address
    // with the link text. Both strings must go in without being searched for placeholders.
    QTest::newRow("placeholders stay") << "https://example.org/%2" << "100%1 sure"
                                       << "<a href=\"https://example.org/%2\">100%1 sure</a>" << "100%1 sure";
    // The text is taken as markup, so a caller with plain text has to escape it first.
    QTest::newRow("markup is not escaped") << "https://example.org/" << "<b>bold</b> &amp; more"
                                           << "<a href=\"https://example.org/\"><b>bold</b> &amp; more</a>"
                                           << "bold & more";
    QTest::newRow("empty") << "" << "" << "<a href=\"\"></a>" << "";
}

void TestKit::labelHoldsOneLink()
{
    QFETCH(QString, url);
    QFETCH(QString, text);
    QFETCH(QString, richText);
    QFETCH(QString, shown);

    QWidget parent;
    QtLabelHttp label(url, text, &parent);
    QCOMPARE(label.parentWidget(), &parent);
    QCOMPARE(label.windowFlags(), QLabel(&parent).windowFlags());
    QCOMPARE(label.text(), richText);
    // A text document reads the rich text and gives back its plain characters, without tags and
    // with the references resolved.
    QTextDocument document;
    document.setHtml(label.text());
    QCOMPARE(document.toPlainText(), shown);
}

void TestKit::labelIsAnInteractiveWrappingLink()
{
    QtLabelHttp label(QStringLiteral("https://example.org/"), QStringLiteral("x"), nullptr);
    QCOMPARE(label.textFormat(), Qt::RichText);
    // With this set the label opens a link itself through the desktop services; otherwise it would
    // only emit a signal.
    QVERIFY(label.openExternalLinks());
    // These flags include reaching links by keyboard, without which linkOpensWithTheKeyboard()
    // could not pass.
    QCOMPARE(label.textInteractionFlags(), Qt::TextBrowserInteraction);
    QVERIFY(label.wordWrap());
    QVERIFY(label.testAttribute(Qt::WA_SetCursor));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(label.alignment(), QLabel().alignment());
}

void TestKit::longLinkTextWraps()
{
    // Four repeats give 184 characters, far more than fit into a width of 150 pixels.
    const QString words = QStringLiteral("a link text long enough to need several lines ").repeated(4);
    QtLabelHttp label(QStringLiteral("https://example.org/"), words, nullptr);
    const int lineHeight = label.fontMetrics().height();
    QVERIFY(label.hasHeightForWidth());
    QVERIFY2(label.heightForWidth(150) >= 3 * lineHeight, qPrintable(QString::number(label.heightForWidth(150))));
    // Without wrapping, the label would ask for the full width of the text on one line and stretch
    // the dialog around it.
    QVERIFY(label.sizeHint().width() < label.fontMetrics().horizontalAdvance(words));
}

void TestKit::linkOpensWithTheMouse()
{
    // Must be there before the click, so that the address ends up in its list.
    UrlRecorder recorder;
    const QUrl url(QStringLiteral("https://example.org/mouse"));
    QtLabelHttp label(url.toString(), QStringLiteral("Open the page"), nullptr);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // The link starts at the left edge of the text.
    const QPoint onLink(label.contentsRect().left() + 3, label.height() / 2);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, onLink);
    // The comparison is repeated until it holds or times out, as the link need not open within the
    // click itself. The whole list is compared, not just its last entry.
    QTRY_COMPARE(recorder.urls, QList<QUrl>{url});
}

void TestKit::linkOpensWithTheKeyboard()
{
    UrlRecorder recorder;
    const QUrl url(QStringLiteral("https://example.org/keyboard"));
    QWidget window;
    // A second widget that takes the focus gives Tab a known place to start from.
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    auto *label = new QtLabelHttp(url.toString(), QStringLiteral("Open the page"), &window);
    auto *layout = new QFormLayout(&window);
    layout->addRow(before);
    layout->addRow(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus needs an active window, so this comes before setFocus.
    window.activateWindow();
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(label->hasFocus());
    // The next Tab goes to the label's link, which Return activates.
    QTest::keyClick(label, Qt::Key_Tab);
    // The focus stays on the label while the link inside it is selected; the selected text shows
    // that the link is the one Return will act on.
    QVERIFY(label->hasFocus());
    QCOMPARE(label->selectedText(), QStringLiteral("Open the page"));
    QTest::keyClick(label, Qt::Key_Return);
    QTRY_COMPARE(recorder.urls, QList<QUrl>{url});
}

void TestKit::separatorIsASunkenLineAcrossTheForm()
{
    QWidget form;
    auto *separator = new QtFrameSeparator(&form);
    auto *layout = new QFormLayout(&form);
    // The long label widens the first column. A separator that lay only in the field column would
    // be clearly narrower than the form, and the width check would notice.
    layout->addRow(QStringLiteral("A rather long label:"), new QPushButton(QStringLiteral("field")));
    layout->addRow(separator);
    QCOMPARE(separator->parentWidget(), &form);
    QCOMPARE(separator->frameShadow(), QFrame::Sunken);
    QCOMPARE(separator->frameShape(), QFrame::HLine);
    QCOMPARE(separator->lineWidth(), 1);
    QCOMPARE(separator->midLineWidth(), 0);

    form.resize(400, 100);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QMargins margins = layout->contentsMargins();
    // A row made of a single widget spans both columns, so the line takes all of the form's width
    // except the margins.
    QCOMPARE(separator->width(), form.width() - margins.left() - margins.right());
    QVERIFY(separator->height() < separator->width() / 10);
}

// The margins follow 12 * dpi / 254, rounded to the nearest whole number: 96 gives 4.54 and so 5,
// 192 gives 9.07 and so 9, 72 gives 3.40 and so 3. As 254 dots per inch are 10 per millimetre,
// this is a margin of 1.2 mm.
void TestKit::swatchMargin_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("margin");

    QTest::newRow("96") << 96 << 5;
    QTest::newRow("120") << 120 << 6;
    QTest::newRow("144") << 144 << 7;
    QTest::newRow("192") << 192 << 9;
    QTest::newRow("254, exactly 12") << 254 << 12;
    // 8.50 rounds to 9; with 255 for 254 it would be 8.47 and 8.
    QTest::newRow("180") << 180 << 9;
    QTest::newRow("72") << 72 << 3;
}

void TestKit::swatchMargin()
{
    QFETCH(int, dpi);
    QFETCH(int, margin);
    QCOMPARE(colorSwatchMargin(dpi), margin);
}

void TestKit::swatchIsInsetAndOutlined()
{
    // The swatch and the outline get strong colours of their own, so that a single pixel tells
    // swatch, outline and button face apart.
    const QColor swatch(10, 200, 30);
    QtPushButtonColor button(swatch, nullptr);
    QPalette palette = button.palette();
    palette.setColor(QPalette::WindowText, QColor(200, 0, 200));
    button.setPalette(palette);
    button.resize(80, 40);
    QCOMPARE(button.color(), swatch);
    // The positions below assume the margin of 5 that 96 dpi gives; at another resolution they
    // would be wrong even for a correct swatch.
    if (dpiOf(button) != 96)
        QSKIP("the X server does not report 96 dpi");

    // grab() paints the widget into a pixmap without showing it.
    const QImage image = button.grab().toImage();
    QCOMPARE(image.size(), QSize(80, 40));
    const QColor outline = palette.color(QPalette::WindowText);
    const auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };
    // Left and top: 5 pixels of button face, then the outline.
    for (int y = 6; y < 34; ++y) {
        QVERIFY(pixel(4, y) != outline && pixel(4, y) != swatch);
        QCOMPARE(pixel(5, y), outline);
        QCOMPARE(pixel(6, y), swatch);
    }
    for (int x = 6; x < 74; ++x) {
        QVERIFY(pixel(x, 4) != outline && pixel(x, 4) != swatch);
        QCOMPARE(pixel(x, 5), outline);
        QCOMPARE(pixel(x, 6), swatch);
    }
    // Right and bottom: the rectangle ends 5 pixels before the last column
    // and row, and its outline is drawn just outside that end.
    QCOMPARE(pixel(73, 20), swatch);
    // Of 80 columns the last is 79, so the swatch ends at 74 and the outline is at 75. Of 40 rows
    // the last is 39, which puts the end at 34 and the outline at 35. This leaves 4 pixels of
    // button face on these sides against 5 on the left and top.
    QCOMPARE(pixel(74, 20), swatch);
    QCOMPARE(pixel(75, 20), outline);
    QVERIFY(pixel(76, 20) != outline && pixel(76, 20) != swatch);
    QCOMPARE(pixel(40, 34), swatch);
    QCOMPARE(pixel(40, 35), outline);
    QVERIFY(pixel(40, 36) != outline && pixel(40, 36) != swatch);
}

// The dialog opens for any of these buttons, unlike an ordinary push button, which answers to the
// left one.
void TestKit::acceptedColourIsReportedOnce_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestKit::acceptedColourIsReportedOnce()
{
    QFETCH(Qt::MouseButton, mouseButton);

    QtPushButtonColor button(Qt::red, nullptr);
    button.resize(80, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &QtPushButtonColor::colorChanged);
    const QColor chosen(12, 34, 56);
    QColorDialog *opened = nullptr;
    // Has to be registered before the press, because the press does not return until the dialog is
    // closed.
    onNextModal<QColorDialog>([&](QColorDialog *modal) {
        opened = modal;
        QCOMPARE(opened->currentColor(), QColor(Qt::red));
        opened->setCurrentColor(chosen);
        opened->accept();
    });
    // Pressing alone is enough to open the dialog; the release is sent separately below to show
    // that it reports nothing more.
    QTest::mousePress(&button, mouseButton);
    QVERIFY(opened);
    QCOMPARE(opened->parent(), &button);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QColor>(), chosen);
    QCOMPARE(button.color(), chosen);
    QTest::mouseRelease(&button, mouseButton);
    QCOMPARE(spy.count(), 1);

    // The same dialog again, starting from the chosen colour.
    onNextModal<QColorDialog>([&](QColorDialog *modal) {
        QCOMPARE(modal, opened);
        QCOMPARE(opened->currentColor(), chosen);
        opened->accept();
    });
    QTest::mousePress(&button, mouseButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<QColor>(), chosen);
}

void TestKit::rejectedColourIsNotReported()
{
    QtPushButtonColor button(Qt::blue, nullptr);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &QtPushButtonColor::colorChanged);
    bool opened = false;
    onNextModal<QColorDialog>([&](QColorDialog *modal) {
        opened = true;
        modal->reject();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    // Without this the test would also pass if no dialog had appeared.
    QVERIFY(opened);
    QCOMPARE(spy.count(), 0);
}

// Choosing a colour hangs on the mouse press and not on clicked, which Space emits too.
void TestKit::spaceDoesNotOpenTheColourDialog()
{
    QtPushButtonColor button(Qt::blue, nullptr);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.activateWindow();
    button.setFocus();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // Should a dialog open after all, close it so that the test ends.
    QWidget *opened = nullptr;
    QTimer guard;
    // Timers keep firing inside a modal dialog's own event loop, so the dialog is closed even
    // while the key event is still waiting for it. Closing it sets the pointer that the last check
    // reads.
    connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal;
            static_cast<QDialog *>(modal)->reject();
        }
    });
    guard.start(200);
    QTest::keyClick(&button, Qt::Key_Space);
    // A dialog opened later by what the key started would come before this.
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    QTRY_VERIFY(handled);
    // One click proves that the key did reach the button, so the missing dialog is not due to a
    // lost event.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(opened, nullptr);
}

void TestKit::fileDialogOpensOneExistingFile()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString existing = directory.filePath(QStringLiteral("picture.png"));
    // An empty file is enough, since the dialog asks only that it exists.
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QtDialogFileOpen dialog(nullptr);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
    // Comparing with a plain QFileDialog shows that the class leaves title and filters alone,
    // whatever their defaults are in the running Qt.
    QVERIFY(dialog.windowTitle().isEmpty() || dialog.windowTitle() == QFileDialog().windowTitle());
    QVERIFY(dialog.nameFilters() == QFileDialog().nameFilters());
    QCOMPARE(dialog.selectedFile(), QString());

    dialog.setDirectory(directory.path());
    // exec() below blocks until the dialog closes, so the answer to it is prepared first.
    onNextModal<QtDialogFileOpen>([&](QtDialogFileOpen *modal) {
        QCOMPARE(modal, &dialog);
        dialog.selectFile(existing);
        // QFileDialog's accept, which checks the selection, through QDialog's
        // public one.
        static_cast<QDialog *>(modal)->accept();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFile(), existing);
}

int main(int argc, char *argv[])
{
    // Qt's own dialogs, which the tests can reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The resolution the swatch's pixels are checked at.
    qputenv("QT_FONT_DPI", "96");
    // The font resolution must be in the environment by now, because Qt reads it while the
    // application starts up.
    QApplication application(argc, argv);
    TestKit test;
    // The number of failed tests becomes the exit status, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}

#include "test_kit.moc"
