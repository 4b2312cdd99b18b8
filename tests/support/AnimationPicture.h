#pragma once

#include <QImage>
#include <QString>

// What a screenshot of a monitor, or of a preview, shows of the animation.
namespace AnimationPicture {

// The grey level of the main particle's white core, drawn at full scale.
const int whiteCore = 250;

// Empty when image shows the animation: the gradient's bottom row (0, 0.1,
// 0.2) in the lower left corner, its darker top in the upper right one (on a
// 4:3 picture: the gradient runs in units of the width), and a particle of at
// least grey level brightest somewhere; otherwise what is missing.
QString fault(const QImage &image, int brightest = whiteCore);

} // namespace AnimationPicture
