#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// Packs square pictures into a Windows icon file (.ico): pictures of 256
// pixels are stored as PNG, smaller ones as 32-bit device-independent
// bitmaps with alpha, as Windows expects them.
namespace IconFile {

QByteArray pack(const QVector<QImage> &pictures);

} // namespace IconFile
