// Draws the program's pictures into the resources folder:
//   lumora-pictures <resources folder>
// writes icons/qt.png (600 x 600, the Qt logo), icons/font.png (64 x 64, a
// font symbol) and lumora.ico (the executable's icon: a still frame of the
// animation, rendered by the animation widget itself), and that icon's
// pictures as icons/lumora-<size>.png for the desktop. It needs an X display
// with OpenGL (scripts/xvfb.sh -- lumora-pictures resources).

#include "core/QtApplication.h"
#include "tools/OffscreenFrame.h"
#include "tools/IconFile.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <utility>

namespace {

const char *const fontFolder = "/usr/share/fonts/truetype/dejavu/";

// The moment of the animation the icon shows, and the part of the picture:
// the square from the bottom edge up to 0.62 of the width, which holds every
// place the main particle reaches, starting at this share of the width.
const qint64 iconMilliseconds = 5500;
const qreal iconSquareShare = 0.62;
const qreal iconSquareLeft = 0.31;
const int iconSupersampling = 4;
const int iconSizes[] = {256, 128, 64, 48, 32, 16};

QString loadFont(const QString &fileName)
{
    const int id = QFontDatabase::addApplicationFont(QLatin1String(fontFolder) + fileName);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

QImage transparentPicture(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

// A green plate with two opposite corners cut off, and "Qt" in white.
QImage qtLogo(const QString &family)
{
    QImage picture = transparentPicture(600);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    const qreal margin = 40;
    const qreal cut = 120;
    const qreal opposite = 600 - margin;
    QPainterPath plate;
    plate.moveTo(margin + cut, margin);
    plate.lineTo(opposite, margin);
    plate.lineTo(opposite, opposite - cut);
    plate.lineTo(opposite - cut, opposite);
    plate.lineTo(margin, opposite);
    plate.lineTo(margin, margin + cut);
    plate.closeSubpath();
    painter.fillPath(plate, QColor(0x41, 0xcd, 0x52));

    QFont font(family);
    font.setBold(true);
    font.setPixelSize(300);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(margin, margin, opposite - margin, opposite - margin), Qt::AlignCenter, QStringLiteral("Qt"));
    return picture;
}

// Two letters A: a large dark serif one behind a smaller blue sans-serif one.
QImage fontSymbol(const QString &serifFamily, const QString &sansFamily)
{
    QImage picture = transparentPicture(64);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QFont serif(serifFamily);
    serif.setBold(true);
    serif.setPixelSize(54);
    painter.setFont(serif);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawText(QRectF(0, 0, 46, 66), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("A"));

    QFont sans(sansFamily);
    sans.setBold(true);
    sans.setPixelSize(32);
    painter.setFont(sans);
    painter.setPen(QColor(0x1e, 0x6f, 0xd9));
    painter.drawText(QRectF(24, 18, 38, 46), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("A"));
    return picture;
}

// The icon's still frame at one size, rendered larger and scaled down so
// that the small stars are averaged rather than missed.
QImage iconPicture(OffscreenFrame &frames, int size)
{
    const int side = size * iconSupersampling;
    const int width = qRound(side / iconSquareShare);
    const QImage frame = frames.draw(iconMilliseconds, QSize(width, side));
    const QImage square = frame.copy(qRound(width * iconSquareLeft), 0, side, side);
    return square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    if (!written)
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return written;
}

bool savePicture(const QImage &picture, const QString &path)
{
    const bool saved = picture.save(path, "PNG");
    if (!saved)
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QtApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lumora-pictures <resources folder>\n", stderr);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));

    const QString sans = loadFont(QStringLiteral("DejaVuSans-Bold.ttf"));
    const QString serif = loadFont(QStringLiteral("DejaVuSerif-Bold.ttf"));
    if (sans.isEmpty() || serif.isEmpty()) {
        std::fprintf(stderr, "The DejaVu fonts are missing from %s (package fonts-dejavu-core)\n", fontFolder);
        return 1;
    }

    OffscreenFrame frames(Renderer::Shader);
    QVector<QImage> icon;
    for (int size : iconSizes)
        icon.append(iconPicture(frames, size));

    bool ok = savePicture(qtLogo(sans), resources.filePath(QStringLiteral("icons/qt.png")))
        && savePicture(fontSymbol(serif, sans), resources.filePath(QStringLiteral("icons/font.png")))
        && writeFile(resources.filePath(QStringLiteral("lumora.ico")), IconFile::pack(icon));
    // The same pictures for the desktop's icon theme.
    for (const QImage &picture : std::as_const(icon))
        ok = ok && savePicture(picture, resources.filePath(QStringLiteral("icons/lumora-%1.png").arg(picture.width())));
    return ok ? 0 : 1;
}
