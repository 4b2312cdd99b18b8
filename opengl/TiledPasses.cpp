/*
 * Prepares, for each frame, the textures and the grid that the picture's pass draws from. prepare
 * reads the particle table back to the processor, sorts its stars into tiles, uploads the tiles'
 * lists and draws the far field, then binds the results to units 1 to 3. setUniforms tells the
 * picture's program about those units and sizes, so it has to follow prepare. m_settings is shared
 * by all these steps, which keeps the near threshold the same in the far field and in the picture.
 */
#include "opengl/TiledPasses.h"

#include "opengl/BoundFramebuffer.h"
#include "opengl/ParticleTableLayout.h"
#include "opengl/QtGeometryGrid.h"
#include "opengl/QtOpenGLShaderProgram.h"
#include "picture/ParticleModel.h"

#include <QOpenGLFramebufferObject>
#include <QVector2D>

namespace {

using ParticleTableLayout::floatsPerParticle;

// Entries of the tiles' lists per row of their texture, two texels each.
const int starsPerRow = 1024;

// Positions in m_textures, which initialize and release handle as exactly two textures.
enum Texture { TileTable, TileStars };

} // namespace

TiledPasses::TiledPasses(QObject *pOwner)
    : m_pOwner(pOwner)
    , m_textures{0, 0}
    , m_iGridStep(0)
{
}

TiledPasses::~TiledPasses()
{
    // The host's context must be current here unless release has already run.
    release();
}

bool TiledPasses::initialize(const QString &vertexPath, const QStringList &farFragmentPaths, const QByteArray &prelude)
{
    initializeOpenGLFunctions();
    // m_pOwner is the program's QObject parent and would delete it too, so release must run before
    // the owner deletes its children.
    m_pFarProgram.reset(new QtOpenGLShaderProgram(m_pOwner));
    const bool built = m_pFarProgram->load(vertexPath, farFragmentPaths, prelude);
    // load has left the program bound, which setting a uniform needs. Unit 0 is where drawFarField
    // binds the particle table.
    if (built)
        m_pFarProgram->setUniformValue("particleTable", 0);
    glGenTextures(2, m_textures);
    for (GLuint texture : m_textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // The texels are numbers, not colours, and must not be blended with their neighbours. With
        // only level 0 uploaded, the default filter, which uses mipmaps, would also leave the
        // texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return built;
}

void TiledPasses::release()
{
    // Zero means that initialize has not run or release already has; no OpenGL call is made then.
    if (m_textures[0] != 0)
        glDeleteTextures(2, m_textures);
    m_textures[TileTable] = m_textures[TileStars] = 0;
    m_pGrid.reset();
    m_pFarField.reset();
    m_pFarProgram.reset();
}

void TiledPasses::prepare(QOpenGLFramebufferObject &table, float time, const PicturePart &part,
                          const ModelConstants &constants, QtGeometry &square)
{
    // Without a far field program nothing is prepared, and isPrepared stays false.
    if (!m_pFarProgram || !m_pFarProgram->isLinked())
        return;
    // readTable and drawFarField bind framebuffers of their own and do not put the host's back
    // themselves.
    const BoundFramebuffer host;
    const int starCount = constants.particleEnd - constants.firstParticle;
    m_settings = TileSettings::forStars(starCount);
    const std::vector<float> particles = readTable(table, starCount);
    const float animationTime = constants.timeFactor * time;
    const StarTiles tiles(stars(particles), ParticleModel::mainParticleCentre(animationTime, constants), part,
                          m_settings, constants);
    uploadTileTable(tiles);
    uploadTileStars(tiles, particles);
    drawFarField(table, time, part, constants, square);
    bindTextures();
}

// The rows of the stars drawn.
std::vector<float> TiledPasses::readTable(QOpenGLFramebufferObject &table, int rows)
{
    std::vector<float> particles(std::size_t(rows * floatsPerParticle));
    table.bind();
    // Waits for the table to be drawn. Each row is one particle, so row r starts at r *
    // floatsPerParticle in the result.
    glReadPixels(0, 0, ParticleTableLayout::texelsPerParticle, rows, GL_RGBA, GL_FLOAT, particles.data());
    return particles;
}

std::vector<StarTiles::Star> TiledPasses::stars(const std::vector<float> &table)
{
    std::vector<StarTiles::Star> stars;
    // Stars keep the order of the rows, so a star's index is also its row in the table;
    // uploadTileStars relies on that.
    for (std::size_t row = 0; row < table.size() / floatsPerParticle; ++row) {
        const float *particle = &table[row * floatsPerParticle];
        stars.push_back({{particle[ParticleTableLayout::X], particle[ParticleTableLayout::Y]},
                         particle[ParticleTableLayout::Intensity]});
    }
    return stars;
}

void TiledPasses::uploadTileTable(const StarTiles &tiles)
{
    std::vector<float> texels;
    texels.reserve(std::size_t(tiles.columns() * tiles.rows() * 4));
    for (int row = 0; row < tiles.rows(); ++row) {
        for (int column = 0; column < tiles.columns(); ++column) {
            const StarTiles::Tile &tile = tiles.tile(column, row);
            // A float holds whole numbers exactly up to 16777216, so first and count keep their
            // values below that.
            texels.insert(texels.end(), {float(tile.first), float(tile.count), tile.bMainParticle ? 1.f : 0.f, 0.f});
        }
    }
    m_tileTableSize = QSize(tiles.columns(), tiles.rows());
    upload(m_textures[TileTable], m_tileTableSize, texels);
}

// Each entry is its particle's two texels of the particle table.
void TiledPasses::uploadTileStars(const StarTiles &tiles, const std::vector<float> &table)
{
    const std::vector<int> &indices = tiles.starIndices();
    // Rounds up to whole rows: 1024 entries give 2047 / 1024 = 1 row, 1025 give 2048 / 1024 = 2.
    // No entries give 0, raised to 1 so that the texture still has a size.
    m_tileStarsSize = QSize(ParticleTableLayout::texelsPerParticle * starsPerRow, qMax(1, (int(indices.size()) + starsPerRow - 1) / starsPerRow));
    // The zeros fill up the last row, as upload reads width * height * 4 floats.
    std::vector<float> texels(std::size_t(m_tileStarsSize.width() * m_tileStarsSize.height() * 4), 0.f);
    for (std::size_t entry = 0; entry < indices.size(); ++entry) {
        const auto particle = table.begin() + std::ptrdiff_t(std::size_t(indices[entry]) * floatsPerParticle);
        // Entry 1025 lands in row 1 at texels 2 and 3, since each row holds 1024 entries of two
        // texels.
        std::copy(particle, particle + floatsPerParticle, texels.begin() + std::ptrdiff_t(entry * floatsPerParticle));
    }
    upload(m_textures[TileStars], m_tileStarsSize, texels);
}

void TiledPasses::upload(GLuint texture, const QSize &size, const std::vector<float> &texels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Allocates the storage anew on each call, so the size may change from one frame to the next.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, size.width(), size.height(), 0, GL_RGBA, GL_FLOAT, texels.data());
}

// One pixel per grid point, which the picture's vertices read.
void TiledPasses::drawFarField(QOpenGLFramebufferObject &table, float time, const PicturePart &part,
                               const ModelConstants &constants, QtGeometry &square)
{
    const QSize &pixels = part.pixels;
    const int step = m_settings.gridStep(pixels.width());
    const QSize size(TileSettings::gridPoints(pixels.width(), step), TileSettings::gridPoints(pixels.height(), step));
    // The framebuffer and the grid depend on the picture's size and the step alone, so they are
    // kept until either changes.
    if (!m_pGrid || m_gridPixels != pixels || m_iGridStep != step) {
        m_pFarField.reset(new QOpenGLFramebufferObject(size, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                       GL_RGBA32F));
        glBindTexture(GL_TEXTURE_2D, m_pFarField->texture());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_pGrid.reset(new QtGeometryGrid(m_pOwner, size, step, pixels));
        m_pGrid->initialize();
        m_gridPixels = pixels;
        m_iGridStep = step;
    }
    m_pFarProgram->bind();
    m_pFarProgram->setPictureUniforms(time, part, constants);
    m_pFarProgram->setUniformValue("nearThreshold", m_settings.nearThreshold);
    m_pFarProgram->setUniformValue("gridStep", float(step));
    // The uploads and the new texture may have taken unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, table.texture());
    m_pFarField->bind();
    glViewport(0, 0, size.width(), size.height());
    // The square covers a viewport of one pixel per grid point, so the far field is worked out
    // once for each point.
    square.draw();
}

void TiledPasses::bindTextures()
{
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_pFarField->texture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, m_textures[TileTable]);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, m_textures[TileStars]);
    // Leaves unit 0 active for later texture calls, with the particle table that drawFarField
    // bound still on it.
    glActiveTexture(GL_TEXTURE0);
}

void TiledPasses::setUniforms(QOpenGLShaderProgram &picture) const
{
    // Before the first successful prepare there are no sizes or settings to pass on. The units
    // below must match those in bindTextures.
    if (!m_pGrid)
        return;
    picture.setUniformValue("nearThreshold", m_settings.nearThreshold);
    picture.setUniformValue("farField", 1);
    picture.setUniformValue("tileTable", 2);
    picture.setUniformValue("tileTableSize", QVector2D(float(m_tileTableSize.width()), float(m_tileTableSize.height())));
    picture.setUniformValue("tileSize", float(m_settings.tileSize));
    picture.setUniformValue("tileStars", 3);
    picture.setUniformValue("tileStarsSize", QVector2D(float(m_tileStarsSize.width()), float(m_tileStarsSize.height())));
}

QtGeometry &TiledPasses::grid() const
{
    // Call only while isPrepared is true. A later prepare may replace the grid, so the reference
    // should not be kept across frames.
    return *m_pGrid;
}
