#pragma once

#include "opengl/RendererTable.h"
#include "picture/PictureChoices.h"
#include "picture/PicturePart.h"

#include <QOpenGLFunctions>
#include <QScopedPointer>
#include <QSize>

class QObject;
class QOpenGLFramebufferObject;
class QtGeometry;
class QtOpenGLShaderProgram;
class TiledPasses;

// The OpenGL renderers: each frame the particle shader gets the part of the
// picture the viewport shows, the animation's time and the viewer's choices,
// and works out every pixel of a square over the viewport. With the particle table, a first pass draws the particles'
// states into a small float texture with the shader's own functions, and the
// picture's pixels read them from there instead of working them out each.
// With the tiles, each pixel adds up only the particles whose light there
// can exceed a small threshold, and the rest of all the particles' light
// from a coarse grid (TiledPasses).
//
// It draws into the framebuffer and viewport its host has bound, with the
// host's context current; its OpenGL objects belong to that context and are
// freed by release (or the destructor) while it is current.
class OpenGLDrawer : protected QOpenGLFunctions
{
public:
    // The square and the program are made at once, without OpenGL calls,
    // as children of pOwner (the host); their OpenGL objects with initialize.
    // The processor's renderer is drawn here as the shader.
    OpenGLDrawer(QObject *pOwner, Renderer renderer);
    ~OpenGLDrawer();

    // Makes the programs, the table and the square in the current context;
    // after release, in a new one. False when a program does not build
    // there (its log is in the log file).
    bool initialize();
    // The frame for the time and the choices: a part of the picture, or
    // all of it at a size in pixels.
    void draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices = {});
    void release();

private:
    bool loadPrograms();
    void drawParticleTable(float time, const PicturePart &part, const ModelConstants &constants);
    void drawGrid();
    static void setupProjection();

    void createParts();

    QObject *m_pOwner;
    Renderer m_renderer;
    QScopedPointer<QtGeometry> m_pGeometry;
    QScopedPointer<QtOpenGLShaderProgram> m_pShaderProgram;
    QScopedPointer<QtOpenGLShaderProgram> m_pTableProgram;
    QScopedPointer<QOpenGLFramebufferObject> m_pTable;
    QScopedPointer<TiledPasses> m_pTiles;
};
