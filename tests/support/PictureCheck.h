#pragma once

#include <QString>

class QImage;

// Whether a picture of a screen shows the animation: the background
// gradient's bottom row in the lower left corner and its top row in the upper
// right one, as the model computes the background for the picture's size
// (within a few levels: rounding, faint particles), and the main particle's
// white core somewhere. One check for every test that looks at a screen, the
// shell tests through lumora-picture-check.
namespace PictureCheck {

// The grey level of the main particle's white core, drawn at full scale.
const int whiteCore = 250;

// Empty when the image shows the animation; otherwise what is wrong. A
// softened picture (drawn at a lower scale and stretched) has a dimmer core:
// brightest is the least grey level asked of it.
QString fault(const QImage &image, int brightest = whiteCore);

// Empty when the image shows the frame-rate box of --fps in its lower left
// quarter: a dark box laid over the gradient, with light grey text in it;
// otherwise what is missing.
QString frameRateFault(const QImage &image);

} // namespace PictureCheck
