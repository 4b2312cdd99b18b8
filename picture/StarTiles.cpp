/*
 * Finds out for each square tile of a surface which stars can light it noticeably and whether the
 * main particle can show there. The constructor sizes the grid, collects the stars' tiles through
 * forTilesReached(), packs the lists into one index array and then marks the main particle's
 * tiles. The tests use StarBound's upper bounds, so a tile may list a star that proves too dim
 * there. Tile rows count from the bottom, as the picture's y does.
 */
#include "picture/StarTiles.h"

#include <algorithm>
#include <cmath>

StarTiles::StarTiles(const std::vector<Star> &stars, ModelVec2 mainCentre, const PicturePart &part,
                     const TileSettings &settings, const ModelConstants &constants)
    : m_part(part)
    , m_settings(settings)
    , m_constants(constants)
    , m_columns((part.pixels.width() + settings.tileSize - 1) / settings.tileSize)
    , m_rows((part.pixels.height() + settings.tileSize - 1) / settings.tileSize)
    , m_tiles(std::size_t(m_columns * m_rows), Tile{0, 0, false})
{
    flatten(starsOfTiles(stars));
    markMainParticle(mainCentre);
}

namespace {

// Tiles on a side of a block: a star's tiles are looked for in the blocks
// its light can reach.
const int blockTiles = 8;

} // namespace

// The centres of the outer pixels of the tiles, in the picture's
// coordinates.
StarBound::Area StarTiles::area(const TileRange &range) const
{
    const int size = m_settings.tileSize;
    // The last column and row may be cut off: 100 pixels in tiles of 16 make 7 columns, the last
    // ending at 100, not 112.
    const int right = std::min(range.endColumn * size, m_part.pixels.width());
    const int top = std::min(range.endRow * size, m_part.pixels.height());
    const PicturePart::Point bottomLeft =
        m_part.coordinates(float(range.firstColumn * size) + 0.5f, float(range.firstRow * size) + 0.5f);
    const PicturePart::Point topRight = m_part.coordinates(float(right) - 0.5f, float(top) - 0.5f);
    return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

StarTiles::TileRange StarTiles::tilesWithin(ModelVec2 centre, float radius) const
{
    const float width = m_part.pictureWidth;
    const float tile = float(m_settings.tileSize) / width;
    // From the surface's bottom-left corner.
    const float x = centre.x - m_part.origin.x / width;
    const float y = centre.y - m_part.origin.y / width;
    // With tiles 0.02 wide, a centre at 0.1 and a radius of 0.05, the first tile is 2 and the end
    // 8, one past the last.
    auto first = [&](float from) { return std::max(0, int(std::floor((from - radius) / tile))); };
    auto end = [&](float from, int count) {
        // A star beyond the left or bottom edge gets an end of 0, and one beyond the other edges a
        // first tile not below the end; either way the range is empty and the loops do nothing.
        return std::max(0, std::min(count, int(std::floor((from + radius) / tile)) + 1));
    };
    return {first(x), end(x, m_columns), first(y), end(y, m_rows)};
}

// The tiles where a star's intensity may exceed least.
void StarTiles::forTilesReached(ModelVec2 centre, float least, float diag,
                                const std::function<void(int tile)> &visit) const
{
    const ModelConstants &k = m_constants;
    auto reached = [&](const TileRange &range) { return StarBound::maxIntensity(area(range), centre, diag, k) > least; };
    const TileRange within = tilesWithin(centre, StarBound::reach(least, diag, k));
    for (int blockRow = within.firstRow; blockRow < within.endRow; blockRow += blockTiles) {
        for (int blockColumn = within.firstColumn; blockColumn < within.endColumn; blockColumn += blockTiles) {
            const TileRange block = {blockColumn, std::min(blockColumn + blockTiles, within.endColumn), blockRow,
                                     std::min(blockRow + blockTiles, within.endRow)};
            // The bound over a block is at least that of each tile in it, so one test rules out up
            // to 64 tiles.
            if (!reached(block))
                continue;
            for (int row = block.firstRow; row < block.endRow; ++row)
                for (int column = block.firstColumn; column < block.endColumn; ++column)
                    if (reached({column, column + 1, row, row + 1}))
                        visit(row * m_columns + column);
        }
    }
}

// A star's light exceeds the threshold's value where its star intensity
// exceeds (threshold * divisor / intensity) ^ (1 / power).
std::vector<std::vector<int>> StarTiles::starsOfTiles(const std::vector<Star> &stars) const
{
    const ModelConstants &k = m_constants;
    std::vector<std::vector<int>> lists(m_tiles.size());
    for (int index = 0; index < int(stars.size()); ++index) {
        const Star &star = stars[std::size_t(index)];
        // An unlit star is in no list; its zero intensity would be a divisor below.
        if (!(star.intensity > 0.f))
            continue;
        // For a threshold of 0.001 and an intensity of 0.5, the default constants give 80 ^ (1 /
        // 2.3), about 6.7.
        const float least = std::pow(m_settings.nearThreshold * k.intensityDivisor / star.intensity, 1.f / k.power);
        // Stars are taken in order of their index, so each tile's list is ascending.
        forTilesReached(star.centre, least, k.particleDiagonal,
                        [&](int tile) { lists[std::size_t(tile)].push_back(index); });
    }
    return lists;
}

void StarTiles::flatten(const std::vector<std::vector<int>> &starsOfTiles)
{
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        // Lists of 2, 0 and 3 stars start at 0, 2 and 2; an empty tile has a start too, but a
        // count of 0.
        m_tiles[i].first = int(m_starIndices.size());
        m_tiles[i].count = int(starsOfTiles[i].size());
        m_starIndices.insert(m_starIndices.end(), starsOfTiles[i].begin(), starsOfTiles[i].end());
    }
}

// The main particle shows where its star intensity times the largest
// intensity factor exceeds its threshold.
void StarTiles::markMainParticle(ModelVec2 centre)
{
    const ModelConstants &k = m_constants;
    // The default constants give 6 / 3.2 = 1.875, the star intensity above which
    // mainParticleLight() returns light.
    forTilesReached(centre, k.mainThreshold / k.intensityFactorMax, k.mainDiagonal,
                    [this](int tile) { m_tiles[std::size_t(tile)].bMainParticle = true; });
}
