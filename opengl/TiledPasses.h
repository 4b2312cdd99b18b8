#pragma once

#include "picture/StarTiles.h"
#include "picture/TileSettings.h"

#include <QOpenGLFunctions>
#include <QScopedPointer>
#include <QSize>

#include <vector>

class QObject;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;
class QtGeometry;
class QtGeometryGrid;
class QtOpenGLShaderProgram;

// The tiles program's work before the picture's pass: the particle table
// read back and its particles sorted into the screen's tiles (StarTiles),
// the tiles' lists uploaded into float textures, and the far field drawn on
// its coarse grid into a float framebuffer (tiles-far.glsl). The picture's
// pass draws the grid (tiles-vertex.glsl, tiles-picture.glsl) and reads the
// three textures.
class TiledPasses : protected QOpenGLFunctions
{
public:
    explicit TiledPasses(QObject *pOwner);
    ~TiledPasses();

    // In the current context, which then keeps the program and textures
    // until release.
    // False when the far field's program does not build.
    bool initialize(const QString &vertexPath, const QStringList &farFragmentPaths, const QByteArray &prelude);
    void release();

    // With the particle table drawn for the time and bound to texture unit
    // 0; leaves the host's framebuffer bound and the three textures on
    // units 1 to 3.
    void prepare(QOpenGLFramebufferObject &table, float time, const PicturePart &part, const ModelConstants &constants,
                 QtGeometry &square);
    void setUniforms(QOpenGLShaderProgram &picture) const;
    // What the picture's pass draws, once prepared.
    bool isPrepared() const { return bool(m_pGrid); }
    QtGeometry &grid() const;

private:
    std::vector<float> readTable(QOpenGLFramebufferObject &table, int rows);
    static std::vector<StarTiles::Star> stars(const std::vector<float> &table);
    void uploadTileTable(const StarTiles &tiles);
    void uploadTileStars(const StarTiles &tiles, const std::vector<float> &table);
    void upload(GLuint texture, const QSize &size, const std::vector<float> &texels);
    void drawFarField(QOpenGLFramebufferObject &table, float time, const PicturePart &part,
                      const ModelConstants &constants, QtGeometry &square);
    void bindTextures();

    QObject *m_pOwner;
    TileSettings m_settings;
    QScopedPointer<QtOpenGLShaderProgram> m_pFarProgram;
    QScopedPointer<QOpenGLFramebufferObject> m_pFarField;
    GLuint m_textures[2];
    QSize m_tileTableSize;
    QSize m_tileStarsSize;
    // The far field's grid, for the picture's pass to draw, and the size in
    // pixels and the step it was made for.
    QScopedPointer<QtGeometryGrid> m_pGrid;
    QSize m_gridPixels;
    int m_iGridStep;
};
