#include "tools/IconFile.h"

#include <QBuffer>
#include <QDataStream>

namespace {

const int pngSize = 256;

QByteArray pngData(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

// A BITMAPINFOHEADER whose height counts the colour rows and the mask rows,
// the colour rows bottom-up in BGRA order, then the 1-bit mask (all zero:
// the alpha channel decides), each mask row padded to 32 bits.
QByteArray bitmapData(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    const int maskRowBytes = ((size + 31) / 32) * 4;

    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint32(40) << qint32(size) << qint32(2 * size) << quint16(1) << quint16(32) << quint32(0)
           << quint32(size * size * 4 + maskRowBytes * size) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x)
            stream << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x])) << quint8(qAlpha(line[x]));
    }
    data.append(QByteArray(maskRowBytes * size, '\0'));
    return data;
}

} // namespace

namespace IconFile {

QByteArray pack(const QVector<QImage> &pictures)
{
    QVector<QByteArray> images;
    for (const QImage &picture : pictures)
        images.append(picture.width() >= pngSize ? pngData(picture) : bitmapData(picture));

    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint16(0) << quint16(1) << quint16(pictures.size());
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        // A size of 256 does not fit the byte and is written as 0.
        stream << quint8(size % 256) << quint8(size % 256) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
               << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        file.append(image);
    return file;
}

} // namespace IconFile
