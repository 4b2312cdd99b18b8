#pragma once

#include <QRect>
#include <QString>
#include <QVector>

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

// Empty when the image shows the main particle's core: a pixel of grey
// brightest or brighter.
QString particleFault(const QImage &image, int brightest = whiteCore);

// Empty when monitors side by side show one picture spanning them all: on
// both sides of every edge two monitors share, in the rows both have, the
// background follows the one gradient of the monitors' bounding box. desktop
// is what that box shows; the monitors are in the same coordinates as the
// box (such as X's root window's). A row's background there is the darkest
// pixel of a band of columns along the edge (the particles only add light);
// a few rows may be lit all along the band.
QString spanFault(const QImage &desktop, const QVector<QRect> &monitors);

// Empty when the image shows the frame-rate box of --fps in its lower left
// quarter: a dark box laid over the gradient, with light grey text in it;
// otherwise what is missing.
QString frameRateFault(const QImage &image);

} // namespace PictureCheck
