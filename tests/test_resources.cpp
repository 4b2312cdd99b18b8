// The embedded resources: the four files of the collection, how they are
// stored and what they hold, and the executable's icon and version block.

#include "FrameAnalysis.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QResource>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

namespace {

// LUMORA_SOURCE_DIR has to be a string literal, since it is joined to the slash at compile time;
// the relative path therefore comes without a leading slash.
QString sourcePath(const QString &relative)
{
    return QStringLiteral(LUMORA_SOURCE_DIR "/") + relative;
}

// Takes resource paths and disk paths alike. The file is opened without QIODevice::Text, so CR LF
// pairs arrive unchanged. A file that cannot be opened gives the same empty array as an empty one,
// so a caller has to rule out emptiness before it compares two results.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads from the highest byte down, shifting the sum by 8 bits each time: the bytes 28 00 00 00
// (hex) give 40. The cast to quint8 keeps bytes from 0x80 up from being sign-extended. The value
// holds at most 4 bytes, and the caller must make sure that offset + bytes lies within the data.
quint32 littleEndian(const QByteArray &data, int offset, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(data.at(offset + i));
    return value;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void collectionHoldsShadersAndPictures();
    void shadersReadBackWhole_data();
    void shadersReadBackWhole();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void iconFileHoldsSixPictures();
    void resourceScriptCompilesToIconGroupAndVersion();
};

void TestResources::collectionHoldsShadersAndPictures()
{
    // QDir sorts by name unless told otherwise, so the expected names stand in alphabetical order.
    // The whole list is compared: an extra file fails as much as a missing one.
    QCOMPARE(QDir(QStringLiteral(":/shader")).entryList(),
             QStringList({"fragment.glsl", "table-lookup.glsl", "table-pass.glsl", "tiles-far.glsl", "tiles-picture.glsl",
                          "tiles-vertex.glsl", "vertex.glsl"}));
    QCOMPARE(QDir(QStringLiteral(":/icon")).entryList(), QStringList({"font.png", "qt.png"}));
}

void TestResources::shadersReadBackWhole_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("source");
    // Whether the resource compiler is expected to have compressed the file. It depends on the
    // file's content, so a shader that grows or shrinks a lot can need another value here.
    QTest::addColumn<bool>("compressed");

    QTest::newRow("vertex") << ":/shader/vertex.glsl" << "resources/shaders/vertex.glsl" << false;
    QTest::newRow("fragment") << ":/shader/fragment.glsl" << "resources/shaders/fragment.glsl" << true;
    QTest::newRow("table lookup") << ":/shader/table-lookup.glsl" << "resources/shaders/table-lookup.glsl" << false;
    QTest::newRow("table pass") << ":/shader/table-pass.glsl" << "resources/shaders/table-pass.glsl" << false;
    QTest::newRow("tiles' far field") << ":/shader/tiles-far.glsl" << "resources/shaders/tiles-far.glsl" << false;
    QTest::newRow("tiles' picture") << ":/shader/tiles-picture.glsl" << "resources/shaders/tiles-picture.glsl" << false;
    QTest::newRow("tiles' vertices") << ":/shader/tiles-vertex.glsl" << "resources/shaders/tiles-vertex.glsl" << false;
}

// The resource compiler stores a file compressed when zlib brings it down to
// 30 % of its size or less; reading decompresses it.
void TestResources::shadersReadBackWhole()
{
    QFETCH(QString, path);
    QFETCH(QString, source);
    QFETCH(bool, compressed);

    const QByteArray text = fileContent(path);
    // Must come before the comparison: two failed reads would both be empty and count as equal.
    QVERIFY(!text.isEmpty());
    QCOMPARE(text, fileContent(sourcePath(source)));

    const QResource resource(path);
    QCOMPARE(resource.compressionAlgorithm() != QResource::NoCompression, compressed);
    QCOMPARE(resource.uncompressedSize(), qint64(text.size()));
    // The share saved, cut to a whole number: 10000 bytes packed into 3000 save 70 and count as
    // compressed, while 3050 save 69.5, cut to 69, and do not. The packed size includes the 4
    // bytes of length that qCompress puts in front.
    const int savedPercent = int(100.0 * (text.size() - qCompress(text).size()) / text.size());
    QCOMPARE(savedPercent >= 70, compressed);

    // Every line ends with CR LF, the last one too, and nothing else is a
    // line end.
    QVERIFY(text.endsWith("\r\n"));
    // With as many CRs as LFs, and as many pairs as LFs, no CR or LF can stand outside a pair.
    QCOMPARE(text.count('\r'), text.count('\n'));
    QCOMPARE(text.count("\r\n"), text.count('\n'));
    // Plain ASCII without NUL or DEL. The test holds whether char is signed or not: a byte from
    // 0x80 up is then either negative or above 0x7f.
    QVERIFY(std::all_of(text.cbegin(), text.cend(), [](char c) { return c > 0 && c < 0x7f; }));
}

void TestResources::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("Qt logo") << ":/icon/qt.png" << QSize(600, 600);
    QTest::newRow("font symbol") << ":/icon/font.png" << QSize(64, 64);
}

// 8-bit RGBA PNG files with a transparent background around something drawn.
void TestResources::picturesHaveTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    const QByteArray png = fileContent(path);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    // The 8-byte signature is followed by the first chunk's 4-byte length, so its type starts at
    // 12. Width and height take bytes 16 to 23, which puts the bit depth at 24 and the colour type
    // at 25, where 6 means RGB with alpha.
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(quint8(png.at(24)), quint8(8));
    QCOMPARE(quint8(png.at(25)), quint8(6));

    const QImage picture(path);
    QCOMPARE(picture.size(), size);
    QVERIFY(picture.hasAlphaChannel());
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            opaque += qAlpha(picture.pixel(x, y)) == 255 ? 1 : 0;
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(picture.pixel(size.width() - 1, size.height() - 1)), 0);
    // More than a tenth of the pixels must be fully opaque: over 36000 for the 600 x 600 logo,
    // over 409 for the 64 x 64 symbol.
    QVERIFY(opaque > size.width() * size.height() / 10);
}

// 256 pixels as PNG, then 128 to 16 as 32-bit bitmaps, all one still frame
// of the animation; Qt's icon reader must show the same picture in each.
void TestResources::iconFileHoldsSixPictures()
{
    const QString path = sourcePath(QStringLiteral("resources/lumora.ico"));
    const QByteArray ico = fileContent(path);
    // The icon file's header is three 16-bit fields: a reserved 0, type 1 for icons, and the
    // number of pictures.
    QCOMPARE(littleEndian(ico, 0, 2), 0u);
    QCOMPARE(littleEndian(ico, 2, 2), 1u);
    QCOMPARE(littleEndian(ico, 4, 2), 6u);

    const int sizes[] = {256, 128, 64, 48, 32, 16};
    for (int i = 0; i < 6; ++i) {
        // The directory follows the 6-byte header with 16 bytes per picture, so the third entry
        // starts at 38.
        const int entry = 6 + 16 * i;
        // Width and height have one byte each, so 256 is stored as 0, hence the remainder.
        QCOMPARE(int(quint8(ico.at(entry))), sizes[i] % 256);
        QCOMPARE(int(quint8(ico.at(entry + 1))), sizes[i] % 256);
        QCOMPARE(littleEndian(ico, entry + 4, 2), 1u);
        QCOMPARE(littleEndian(ico, entry + 6, 2), 32u);
        const int offset = int(littleEndian(ico, entry + 12, 4));
        const int length = int(littleEndian(ico, entry + 8, 4));
        // Checked before the picture's own bytes are read, as littleEndian does not check its
        // range.
        QVERIFY(offset + length <= ico.size());
        if (sizes[i] == 256) {
            QVERIFY(ico.mid(offset, length).startsWith("\x89PNG"));
        } else {
            QCOMPARE(littleEndian(ico, offset, 4), 40u);
            // The bitmap header gives twice the height, because it counts the colour rows and the
            // rows of the 1-bit mask after them.
            QCOMPARE(int(littleEndian(ico, offset + 8, 4)), 2 * sizes[i]);
            QCOMPARE(littleEndian(ico, offset + 14, 2), 32u);
            // Header, 4 bytes per pixel, then the mask, whose rows are padded to 32 bits. For 48
            // pixels a mask row takes 8 bytes, so the length is 40 + 9216 + 384 = 9640.
            QCOMPARE(length, 40 + sizes[i] * sizes[i] * 4 + ((sizes[i] + 31) / 32) * 4 * sizes[i]);
        }
    }

    QImageReader reader(path, "ico");
    QCOMPARE(reader.imageCount(), 6);
    QVector<QImage> pictures;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(reader.jumpToImage(i));
        pictures.append(reader.read().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(pictures.last().size(), QSize(sizes[i], sizes[i]));
    }
    // The large picture scaled down looks like each smaller one: the same
    // way up and with the same colours.
    for (int i = 1; i < 6; ++i) {
        const QImage scaled = pictures.first().scaled(sizes[i], sizes[i], Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = FrameAnalysis::meanDifference(scaled, pictures[i]);
        QVERIFY2(difference < 2.0, qPrintable(QString::number(difference)));
        // A flipped or colour-swapped copy has to differ clearly; otherwise the small difference
        // above would say nothing about orientation or channel order.
        QVERIFY(FrameAnalysis::meanDifference(scaled, pictures[i].mirrored()) > 5.0);
        QVERIFY(FrameAnalysis::meanDifference(scaled, pictures[i].rgbSwapped()) > 5.0);
        QCOMPARE(qAlpha(pictures[i].pixel(0, 0)), 255);
    }
}

// Compiled for Windows, the script gives the icon group and the version block.
void TestResources::resourceScriptCompilesToIconGroupAndVersion()
{
    const QString windres = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-windres"));
    if (windres.isEmpty())
        QSKIP("x86_64-w64-mingw32-windres (binutils-mingw-w64-x86-64) is not installed");

    // The build defines the version's numbers, as CMake does for lumora.scr.
    const QStringList version = QStringLiteral(LUMORA_VERSION).split(QLatin1Char('.'));
    // Keeps the indices 0 to 2 below within the list.
    QCOMPARE(version.size(), 3);
    QProcess compiler;
    // With rc as output format and no output file named, windres writes the compiled resources
    // back to standard output as script text, which is searched below.
    compiler.start(windres, {QStringLiteral("-I"), sourcePath(QStringLiteral("resources")),
                             QStringLiteral("-DLUMORA_VERSION_MAJOR=") + version[0],
                             QStringLiteral("-DLUMORA_VERSION_MINOR=") + version[1],
                             QStringLiteral("-DLUMORA_VERSION_PATCH=") + version[2],
                             sourcePath(QStringLiteral("resources/lumora.rc")), QStringLiteral("-O"), QStringLiteral("rc")});
    QVERIFY(compiler.waitForFinished(60000));
    QCOMPARE(compiler.exitCode(), 0);
    const QString decompiled = QString::fromLatin1(compiler.readAllStandardOutput());

    const QString fileVersion = version.join(QLatin1String(", ")) + QStringLiteral(", 0");
    const QString textVersion = version.join(QLatin1Char('.')) + QStringLiteral(".0");
    // Each piece is looked for on its own, so their order does not matter, but the spelling has to
    // match what windres prints. Language 9, 1 is US English, 0x409 as one number, and 1200 is
    // 0x4B0: together they form the block name 040904B0.
    const QString expected[] = {
        QStringLiteral("LANGUAGE 9, 1"),
        QStringLiteral("\"IDI_ICON1\" 14 /* RT_GROUP_ICON */"),
        QStringLiteral("0, 1, 6,"),
        QStringLiteral("1 VERSIONINFO"),
        QStringLiteral("FILEVERSION ") + fileVersion,
        QStringLiteral("PRODUCTVERSION ") + fileVersion,
        QStringLiteral("FILEOS 0x4"),
        QStringLiteral("FILETYPE 0x1"),
        QStringLiteral("BLOCK \"040904B0\""),
        QStringLiteral("VALUE \"CompanyName\", \"\""),
        QStringLiteral("VALUE \"FileDescription\", \"\""),
        QStringLiteral("VALUE \"FileVersion\", \"%1\"").arg(textVersion),
        QStringLiteral("VALUE \"LegalCopyright\", \"\""),
        QStringLiteral("VALUE \"OriginalFilename\", \"lumora.scr\""),
        QStringLiteral("VALUE \"ProductName\", \"Lumora\""),
        QStringLiteral("VALUE \"ProductVersion\", \"%1\"").arg(textVersion),
        QStringLiteral("VALUE \"Translation\", 0x409, 1200"),
    };
    for (const QString &line : expected)
        QVERIFY2(decompiled.contains(line), qPrintable(line));
    // No flags: the decompiler leaves out zero fields.
    QVERIFY(!decompiled.contains(QLatin1String(" FILEFLAGS ")));
}

// No GUI application is needed, since QImage and QImageReader work without one, so the tests run
// without a display.
QTEST_GUILESS_MAIN(TestResources)

#include "test_resources.moc"
