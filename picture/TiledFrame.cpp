/*
 * Draws a frame in two passes that split each particle's light at the near threshold. frame()
 * first fills m_grid with the particles' light, each cut off at the threshold; then pixel()
 * interpolates that grid and adds, from its tile's list, what the cut left out. Threads share each
 * pass by rows and write only their own. Pixels read grid rows that other threads computed, so the
 * grid must be complete before the second pass starts.
 */
#include "picture/TiledFrame.h"

#include "picture/ParallelBands.h"

#include <algorithm>
#include <cmath>

namespace {

using Colour = ModelColour;

void add(Colour &sum, const Colour &c)
{
    sum.r += c.r;
    sum.g += c.g;
    sum.b += c.b;
}

void subtract(Colour &sum, const Colour &c)
{
    sum.r -= c.r;
    sum.g -= c.g;
    sum.b -= c.b;
}

// The plane through a at 0, 0, b at 1, 0 and c at 0, 1, at s, t.
Colour linear(const Colour &a, const Colour &b, const Colour &c, float s, float t)
{
    auto channel = [&](float ca, float cb, float cc) { return ca + (cb - ca) * s + (cc - ca) * t; };
    return {channel(a.r, b.r, c.r), channel(a.g, b.g, c.g), channel(a.b, b.b, c.b)};
}

// Summed light may pass 1, so it is clamped before scaling: 1.7 gives 255, and 0.5 gives 127.5,
// rounded to 128.
int byte(float channel)
{
    return int(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

} // namespace

// The model is kept by reference and must outlive this object, its particles unchanged, since the
// tiles are sorted here but frame() reads the particles again. At 1920 pixels wide, 60 columns
// give a step of 32 and 1919 / 32 + 3 = 62 grid points.
TiledFrame::TiledFrame(const ParticleModel &model, const PicturePart &part, const TileSettings &settings)
    : m_model(model)
    , m_part(part)
    , m_size(part.pixels)
    , m_settings(settings)
    , m_tiles(stars(model), model.mainParticleCentre(), part, settings, model.constants())
    , m_gridStep(settings.gridStep(m_size.width()))
    , m_gridColumns(TileSettings::gridPoints(m_size.width(), m_gridStep))
    , m_gridRows(TileSettings::gridPoints(m_size.height(), m_gridStep))
{
}

// Keeps the particles' order, because nearLight() uses the tiles' star indices as indices into the
// model's particles.
std::vector<StarTiles::Star> TiledFrame::stars(const ParticleModel &model)
{
    std::vector<StarTiles::Star> stars;
    for (const ParticleModel::Particle &particle : model.particles())
        stars.push_back({particle.centre, particle.intensity});
    return stars;
}

// The centre of the pixel x, y counted from the bottom-left corner.
ModelVec2 TiledFrame::at(float x, float y) const
{
    const PicturePart::Point uv = m_part.coordinates(x + 0.5f, y + 0.5f);
    return {uv.x, uv.y};
}

Colour TiledFrame::farLight(ModelVec2 uv) const
{
    Colour sum = {0.f, 0.f, 0.f};
    for (const ParticleModel::Particle &particle : m_model.particles())
        add(sum, ParticleModel::fullySaturated(
                     particle, std::min(m_model.particleValue(particle, uv), m_settings.nearThreshold)));
    return sum;
}

void TiledFrame::computeGridRows(int firstRow, int endRow)
{
    const float step = float(m_gridStep);
    for (int row = firstRow; row < endRow; ++row)
        for (int column = 0; column < m_gridColumns; ++column)
            m_grid[std::size_t(row * m_gridColumns + column)] =
                farLight(at(float(column - 1) * step, float(row - 1) * step));
}

Colour TiledFrame::interpolatedFarLight(int x, int y) const
{
    const int step = m_gridStep;
    // Point 1 lies on pixel 0, hence the + 1. With a step of 32, x = 40 falls between points 2 and
    // 3, a quarter of the way across.
    const int column = x / step + 1;
    const int row = y / step + 1;
    const float across = float(x % step) / float(step);
    const float up = float(y % step) / float(step);
    auto grid = [&](int c, int r) { return m_grid[std::size_t(r * m_gridColumns + c)]; };
    if (across + up <= 1.f)
        return linear(grid(column, row), grid(column + 1, row), grid(column, row + 1), across, up);
    // The upper right triangle is measured back from its own corner, so both fractions are
    // reversed. On the diagonal the two formulas agree, which leaves no seam.
    return linear(grid(column + 1, row + 1), grid(column, row + 1), grid(column + 1, row), 1.f - across, 1.f - up);
}

// Each of the tile's particles whose value exceeds the threshold adds what
// its far light, the threshold's value, leaves out.
Colour TiledFrame::nearLight(const StarTiles::Tile &tile, ModelVec2 uv) const
{
    const float threshold = m_settings.nearThreshold;
    const QVector<ParticleModel::Particle> &particles = m_model.particles();
    Colour sum = {0.f, 0.f, 0.f};
    for (int n = tile.first; n < tile.first + tile.count; ++n) {
        const ParticleModel::Particle &particle = particles[m_tiles.starIndices()[std::size_t(n)]];
        const float value = m_model.particleValue(particle, uv);
        // A listed particle may still be below the threshold at this pixel; the grid then already
        // carries all its light.
        if (value > threshold) {
            add(sum, ParticleModel::particleColour(particle, value));
            subtract(sum, ParticleModel::fullySaturated(particle, threshold));
        }
    }
    return sum;
}

Colour TiledFrame::pixel(const StarTiles::Tile &tile, int x, int y) const
{
    const ModelVec2 uv = at(float(x), float(y));
    Colour colour = ParticleModel::background(uv);
    add(colour, interpolatedFarLight(x, y));
    add(colour, nearLight(tile, uv));
    if (tile.bMainParticle)
        add(colour, m_model.mainParticleLight(uv));
    return colour;
}

void TiledFrame::drawTileRows(uchar *bits, qsizetype bytesPerLine, int firstRow, int endRow) const
{
    const int size = m_settings.tileSize;
    const int height = m_size.height();
    for (int y = firstRow * size; y < std::min(endRow * size, height); ++y) {
        // y counts up from the bottom but the image's lines run down, so y = 0 lands on the last
        // line.
        auto *line = reinterpret_cast<QRgb *>(bits + (height - 1 - y) * bytesPerLine);
        for (int x = 0; x < m_size.width(); ++x) {
            const Colour c = pixel(m_tiles.tile(x / size, y / size), x, y);
            line[x] = qRgb(byte(c.r), byte(c.g), byte(c.b));
        }
    }
}

QImage TiledFrame::frame(int threads)
{
    m_grid.assign(std::size_t(m_gridColumns * m_gridRows), Colour{0.f, 0.f, 0.f});
    ParallelBands::run(m_gridRows, threads, [this](int first, int end) { computeGridRows(first, end); });
    QImage image(m_size, QImage::Format_RGB32);
    // Fetched once before the threads start, since the non-const bits() may detach the image's
    // data.
    uchar *const bits = image.bits();
    ParallelBands::run(m_tiles.rows(), threads,
                       [&](int first, int end) { drawTileRows(bits, image.bytesPerLine(), first, end); });
    return image;
}
