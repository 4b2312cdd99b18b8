#pragma once

#include "picture/ParticleModel.h"
#include "picture/PicturePart.h"
#include "picture/StarBound.h"
#include "picture/TileSettings.h"

#include <functional>
#include <vector>

// The particles sorted into the screen's tiles: each particle into every
// tile where its light's value may exceed the near threshold, and the tiles
// where the main particle may show. Tiles count from the bottom-left corner,
// as gl_FragCoord does.
class StarTiles
{
public:
    struct Star
    {
        ModelVec2 centre;
        float intensity;
    };
    struct Tile
    {
        int first; // in starIndices
        int count;
        bool bMainParticle;
    };

    StarTiles(const std::vector<Star> &stars, ModelVec2 mainCentre, const PicturePart &part,
              const TileSettings &settings, const ModelConstants &constants);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    const Tile &tile(int column, int row) const { return m_tiles[std::size_t(row * m_columns + column)]; }
    // Indices into the stars given, tile after tile, each tile's in order.
    const std::vector<int> &starIndices() const { return m_starIndices; }

private:
    struct TileRange
    {
        int firstColumn;
        int endColumn;
        int firstRow;
        int endRow;
    };

    StarBound::Area area(const TileRange &range) const;
    TileRange tilesWithin(ModelVec2 centre, float radius) const;
    void forTilesReached(ModelVec2 centre, float least, float diag, const std::function<void(int tile)> &visit) const;
    std::vector<std::vector<int>> starsOfTiles(const std::vector<Star> &stars) const;
    void markMainParticle(ModelVec2 centre);
    void flatten(const std::vector<std::vector<int>> &starsOfTiles);

    PicturePart m_part;
    TileSettings m_settings;
    ModelConstants m_constants;
    int m_columns;
    int m_rows;
    std::vector<Tile> m_tiles;
    std::vector<int> m_starIndices;
};
