#pragma once

// How the tiled renderers split a particle's light (TiledFrame, the OpenGL
// drawer's tiles program). Where its value exceeds the near threshold the
// light is worked out exactly for each pixel, for the pixels of the screen
// tiles where it may; the rest of it, never more than the threshold, is
// added up for all particles on a coarse grid and interpolated between the
// grid's points.
struct TileSettings
{
    // A value, before the colour wheel: half a level of an 8-bit channel.
    // The grid's interpolation can miss at most this much of a particle's
    // light, where its near field begins, and only a few particles begin
    // theirs around one pixel: the picture stays within 3 levels. Lower,
    // the near fields grow (a bright star's reaches a fifth of the width).
    float nearThreshold = 0.5f / 255.f;

    // Pixels on a side of a screen tile: big enough that the tiles' lists
    // cost little next to the pixels, small enough that a tile holds few
    // particles whose light cannot reach its pixels.
    int tileSize = 16;

    // Pixels between the far field's grid points. Far from its centre a
    // particle's light falls off smoothly, over tens of pixels at 1920
    // pixels wide; the grid costs 1/64 of the pixels' work.
    int gridStep = 8;
};
