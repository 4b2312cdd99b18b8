#pragma once

#include "core/SettingsTable.h"

#include <QSize>

// The fraction of a surface's device pixels the picture is drawn at, and its
// choice when nobody chose one. On a GPU the picture is cheap: it is drawn at
// full resolution. A software renderer (an OpenGL driver that runs on the
// processor, or the processor renderer) pays for every pixel, so the scale is
// chosen such that a frame takes about the frame interval, or, where showing
// a frame alone takes longer than that, one and a half times as long.
//
// A frame's cost has two parts: one grows with the pixels drawn, that is with
// the square of the scale; the other does not depend on the scale at all
// (showing the frame: stretching it over the surface, composing the window
// and copying it to the screen, all at the surface's full size). The chooser
// tells them apart from the frame times measured at two scales.
class FrameScale
{
public:
    static constexpr double minimum = SettingsTable::setting(SettingKey::Scale).minimum;
    static constexpr double maximum = SettingsTable::setting(SettingKey::Scale).maximum;

    // The scale within the range above.
    static double clamped(double scale);

    // The pixels drawn for a surface of fullPixels at the given scale: at
    // least one in each direction.
    static QSize pixels(const QSize &fullPixels, double scale);

    // The scale for the next frames, after frames drawn at currentScale took
    // frameMilliseconds each. intervalMilliseconds 0 (as fast as possible)
    // asks for the smallest scale. The frames of all surfaces (1 or more) are
    // drawn one after another on one thread: each gets its share of the
    // interval.
    double choose(bool bSoftware, double frameMilliseconds, double currentScale, int intervalMilliseconds,
                  int surfaces);
    // The frame times measured so far are forgotten when the surface's size
    // changes: both parts of the cost grow with it.
    void setSurfaceSize(const QSize &size);

private:
    struct Measurement
    {
        double scale = 0.0;
        double milliseconds = 0.0;
    };
    // A frame's cost at scale s: fixed + perFullFrame * s * s.
    struct Cost
    {
        double fixed;
        double perFullFrame;
    };

    void remember(double scale, double frameMilliseconds);
    static Measurement averaged(const Measurement &earlier, const Measurement &measured);
    bool costKnown() const;
    Cost cost() const;
    static double firstGuess(double frameMilliseconds, double currentScale, double target);

    // The measurement at the lowest scale, and the latest at a clearly
    // higher one.
    Measurement m_lowest;
    Measurement m_higher;
    QSize m_surfaceSize;
};
