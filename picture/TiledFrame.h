#pragma once

#include "picture/ParticleModel.h"
#include "picture/PicturePart.h"
#include "picture/StarTiles.h"
#include "picture/TileSettings.h"

#include <QImage>

#include <vector>

// The picture of a ParticleModel drawn at the cost of what is visible: for
// each pixel the background, the main particle where it shows, the near
// light of its tile's particles exactly and the far light of all the others
// interpolated from a coarse grid (TileSettings). The same pixels as the
// model's own frame but for a fraction of a level.
class TiledFrame
{
public:
    TiledFrame(const ParticleModel &model, const PicturePart &part, const TileSettings &settings = TileSettings());

    // As ParticleModel::frame: clamped, rounded, top row first; the grid's
    // rows and then the tiles' rows are shared out between the threads.
    QImage frame(int threads);

private:
    using Colour = ModelColour;

    static std::vector<StarTiles::Star> stars(const ParticleModel &model);
    ModelVec2 at(float x, float y) const;
    Colour farLight(ModelVec2 uv) const;
    void computeGridRows(int firstRow, int endRow);
    Colour interpolatedFarLight(int x, int y) const;
    Colour nearLight(const StarTiles::Tile &tile, ModelVec2 uv) const;
    Colour pixel(const StarTiles::Tile &tile, int x, int y) const;
    void drawTileRows(uchar *bits, qsizetype bytesPerLine, int firstRow, int endRow) const;

    const ParticleModel &m_model;
    PicturePart m_part;
    QSize m_size;
    TileSettings m_settings;
    StarTiles m_tiles;
    int m_gridStep;
    int m_gridColumns;
    int m_gridRows;
    std::vector<Colour> m_grid;
};
