#include "opengl/OpenGLDrawer.h"

#include "opengl/BoundFramebuffer.h"
#include "opengl/ParticleTableLayout.h"
#include "opengl/QtGeometrySquare.h"
#include "opengl/QtOpenGLShaderProgram.h"
#include "opengl/TiledPasses.h"
#include "picture/ShaderTime.h"

#include <QOpenGLFramebufferObject>
namespace {

const char *const vertexShaderPath = ":/shader/vertex.glsl";
const char *const fragmentShaderPath = ":/shader/fragment.glsl";
const char *const tableLookupPath = ":/shader/table-lookup.glsl";
const char *const tablePassPath = ":/shader/table-pass.glsl";
const char *const tilesFarPath = ":/shader/tiles-far.glsl";
const char *const tilesPicturePath = ":/shader/tiles-picture.glsl";
const char *const tilesVertexPath = ":/shader/tiles-vertex.glsl";

} // namespace

OpenGLDrawer::OpenGLDrawer(QObject *pOwner, Renderer renderer)
    : m_pOwner(pOwner)
    , m_renderer(renderer)
{
    createParts();
}

void OpenGLDrawer::createParts()
{
    if (!m_pGeometry)
        m_pGeometry.reset(new QtGeometrySquare(m_pOwner));
    if (!m_pShaderProgram)
        m_pShaderProgram.reset(new QtOpenGLShaderProgram(m_pOwner));
}

OpenGLDrawer::~OpenGLDrawer()
{
    release();
}

bool OpenGLDrawer::initialize()
{
    initializeOpenGLFunctions();
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    createParts();
    m_pGeometry->initialize();
    return loadPrograms();
}

bool OpenGLDrawer::loadPrograms()
{
    const QString vertex = QString::fromLatin1(vertexShaderPath);
    const QString fragment = QString::fromLatin1(fragmentShaderPath);
    if (m_renderer != Renderer::Table && m_renderer != Renderer::Tiles)
        return m_pShaderProgram->load(vertex, fragment);
    // The table pass is the picture's shader with its own main instead of
    // the picture's.
    m_pTableProgram.reset(new QtOpenGLShaderProgram(m_pOwner));
    const QByteArray layout = ParticleTableLayout::shaderDefines();
    const bool tablePassBuilt = m_pTableProgram->load(vertex, {fragment, QString::fromLatin1(tablePassPath)},
                                                      layout + QByteArrayLiteral("#define main particlePicture\n"));
    m_pTable.reset(new QOpenGLFramebufferObject(ParticleTableLayout::size(), QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                GL_RGBA32F));
    const QString tableLookup = QString::fromLatin1(tableLookupPath);
    if (m_renderer == Renderer::Table) {
        const bool pictureBuilt = m_pShaderProgram->load(vertex, {fragment, tableLookup},
                                                         layout + QByteArrayLiteral("#define particle_table\n"));
        if (pictureBuilt)
            m_pShaderProgram->setUniformValue("particleTable", 0);
        return tablePassBuilt && pictureBuilt;
    }
    const QByteArray prelude = layout + QByteArrayLiteral("#define particle_table\n#define main particlePicture\n");
    m_pTiles.reset(new TiledPasses(m_pOwner));
    const bool farBuilt = m_pTiles->initialize(vertex, {fragment, tableLookup, QString::fromLatin1(tilesFarPath)}, prelude);
    const bool pictureBuilt = m_pShaderProgram->load(
        QString::fromLatin1(tilesVertexPath), {fragment, tableLookup, QString::fromLatin1(tilesPicturePath)}, prelude);
    return tablePassBuilt && farBuilt && pictureBuilt;
}

// The shader works in the pixels it draws: device pixels, which with display
// scaling outnumber a widget's logical size, or the fewer of a scaled frame.
// The program is bound every frame: a host's own drawing (Qt's composition,
// a scaled frame's stretching) may leave another one bound.
void OpenGLDrawer::draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices)
{
    if (!m_pGeometry)
        return;
    setupProjection();
    const GLfloat time = ShaderTime::seconds(iMilliseconds);
    const ModelConstants constants = choices.constants();
    if (m_pTableProgram && m_pTableProgram->isLinked())
        drawParticleTable(time, part, constants);
    if (m_pTiles && m_pTable)
        m_pTiles->prepare(*m_pTable, time, part, constants, *m_pGeometry);
    if (m_pShaderProgram->isLinked())
        m_pShaderProgram->bind();
    if (m_pTiles)
        m_pTiles->setUniforms(*m_pShaderProgram);
    m_pShaderProgram->setPictureUniforms(time, part, constants);
    if (m_pTiles && m_pTiles->isPrepared())
        drawGrid();
    else
        m_pGeometry->draw();
}

// The table pass draws the square over the table's pixels; the host's
// framebuffer and viewport are then back as they were, the table bound for
// the picture's shader to read.
void OpenGLDrawer::drawParticleTable(float time, const PicturePart &part, const ModelConstants &constants)
{
    {
        const BoundFramebuffer host;
        m_pTableProgram->bind();
        m_pTableProgram->setPictureUniforms(time, part, constants);
        m_pTable->bind();
        glViewport(0, 0, ParticleTableLayout::size().width(), ParticleTableLayout::size().height());
        m_pGeometry->draw();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_pTable->texture());
}

// The grid's triangles cut through pixels: multisampled, a pixel on a cut
// would be worked out once for each triangle. The picture has no edges for
// multisampling to smooth, so each pixel is worked out once, at its centre.
void OpenGLDrawer::drawGrid()
{
    glDisable(GL_MULTISAMPLE);
    m_pTiles->grid().draw();
    glEnable(GL_MULTISAMPLE);
}

void OpenGLDrawer::release()
{
    m_pTiles.reset();
    m_pShaderProgram.reset();
    m_pTableProgram.reset();
    m_pTable.reset();
    m_pGeometry.reset();
}

// An orthographic cube from -1 to 1, so the square fills the viewport; set
// each frame, as a host's own drawing may have changed the matrices.
void OpenGLDrawer::setupProjection()
{
    ::glMatrixMode(GL_PROJECTION);
    ::glLoadIdentity();
    ::glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
}
