#pragma once

#include "core/SettingsTable.h"

#include <algorithm>
#include <cmath>

// How the tiled renderers split a particle's light (TiledFrame, the OpenGL
// drawer's tiles program). Where its value exceeds the near threshold the
// light is worked out exactly for each pixel, for the pixels of the screen
// tiles where it may; the rest of it, never more than the threshold, is
// added up for all particles on a coarse grid and interpolated between the
// grid's points.
struct TileSettings
{
    // A value, before the colour wheel: a level and a half of an 8-bit
    // channel. The grid's interpolation can miss at most this much of a
    // particle's light, where its near field begins, and in practice a
    // fraction of it: the frames stay within 3 levels of the per-pixel ones
    // (at 3 levels, 1 % of the pixels are further). Lower, the near fields
    // grow: at half a level twice as many particles a pixel.
    float nearThreshold = 1.5f / 255.f;

    // Pixels on a side of a screen tile: big enough that the tiles' lists
    // cost little next to the pixels, small enough that a tile holds few
    // particles whose light cannot reach its pixels.
    int tileSize = 16;

    // Grid points across the width. A particle's light changes over
    // distances that grow with the width, so the grid does too: every 32
    // pixels at 1920 pixels wide. Each cell's cut cuts through the blocks of
    // pixels a rasterizer shades together (llvmpipe's 4 x 4), shaded for both
    // triangles: a quarter more pixels' work with cells of 16 pixels, an
    // eighth with 32. Twice as coarse as that costs fidelity: at 32 pixels
    // the tests' frames keep at most 1 pixel in 25000 more than 3 levels from
    // the shader's, at 16 none.
    int gridColumns = 60;

    // Pixels between the far field's grid points. The first point is a step
    // left of and below the centre of the bottom-left pixel, point p at
    // (p - 1) * step + 0.5: every pixel lies inside a cell, and each cell is
    // cut from its top-left to its bottom-right corner into two triangles,
    // over which the far field is interpolated linearly (as OpenGL
    // interpolates a varying).
    int gridStep(int width) const { return std::max(1, width / gridColumns); }
    static int gridPoints(int pixels, int step) { return (pixels - 1) / step + 3; }

    // For more stars than the classic picture's: the far field's errors of
    // interpolation, each a fraction of the threshold, add up where the
    // stars crowd, so the threshold falls and the grid grows finer by the
    // root of their number. At 300 stars the frames keep the bar of 89,
    // for 2.5 to 3 times the classic picture's work, less than the 3.4
    // times the stars.
    static TileSettings forStars(int stars)
    {
        TileSettings settings;
        const double crowding = double(stars) / SettingsTable::setting(SettingKey::Stars).defaultValue;
        if (crowding > 1.0) {
            settings.nearThreshold = float(settings.nearThreshold / std::sqrt(crowding));
            settings.gridColumns = int(std::lround(settings.gridColumns * std::sqrt(crowding)));
        }
        return settings;
    }
};
