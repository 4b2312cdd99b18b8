#include "opengl/OpenGLDrawer.h"

#include "opengl/QtGeometrySquare.h"
#include "opengl/QtOpenGLShaderProgram.h"
#include "picture/ParticleModel.h"
#include "picture/ShaderTime.h"

#include <QOpenGLFramebufferObject>
#include <QVector2D>

namespace {

const char *const vertexShaderPath = ":/shader/vertex.glsl";
const char *const fragmentShaderPath = ":/shader/fragment.glsl";
const char *const tableLookupPath = ":/shader/table-lookup.glsl";
const char *const tablePassPath = ":/shader/table-pass.glsl";

// Two texels per particle, a row each (table-lookup.glsl).
const QSize tableSize(2, ModelConstants().particleEnd - ModelConstants().firstParticle);

} // namespace

OpenGLDrawer::OpenGLDrawer(QObject *pOwner, bool bParticleTable)
    : m_pOwner(pOwner)
    , m_bParticleTable(bParticleTable)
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
    if (!m_bParticleTable)
        return m_pShaderProgram->load(vertex, fragment);
    // The table pass is the picture's shader with its own main instead of
    // the picture's.
    m_pTableProgram.reset(new QtOpenGLShaderProgram(m_pOwner));
    const bool tablePassBuilt = m_pTableProgram->load(vertex, {fragment, QString::fromLatin1(tablePassPath)},
                                                      QByteArrayLiteral("#define main particlePicture\n"));
    m_pTable.reset(new QOpenGLFramebufferObject(tableSize, QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D,
                                                GL_RGBA32F));
    const bool pictureBuilt = m_pShaderProgram->load(vertex, {fragment, QString::fromLatin1(tableLookupPath)},
                                                     QByteArrayLiteral("#define particle_table\n"));
    if (pictureBuilt)
        m_pShaderProgram->setUniformValue("particleTable", 0);
    return tablePassBuilt && pictureBuilt;
}

// The shader works in the pixels it draws: device pixels, which with display
// scaling outnumber a widget's logical size, or the fewer of a scaled frame.
// The program is bound every frame: a host's own drawing (Qt's composition,
// a scaled frame's stretching) may leave another one bound.
void OpenGLDrawer::draw(qint64 iMilliseconds, const QSize &pixels)
{
    if (!m_pGeometry)
        return;
    setupProjection();
    const GLfloat time = ShaderTime::seconds(iMilliseconds);
    if (m_pTableProgram && m_pTableProgram->isLinked())
        drawParticleTable(time);
    if (m_pShaderProgram->isLinked())
        m_pShaderProgram->bind();
    m_pShaderProgram->setUniformValue("iResolution", QVector2D(float(pixels.width()), float(pixels.height())));
    m_pShaderProgram->setUniformValue("iTime", time);
    m_pGeometry->draw();
}

// The table pass draws the square over the table's pixels; the host's
// framebuffer and viewport are then back as they were, the table bound for
// the picture's shader to read.
void OpenGLDrawer::drawParticleTable(float time)
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_pTableProgram->bind();
    m_pTableProgram->setUniformValue("iTime", time);
    m_pTable->bind();
    glViewport(0, 0, tableSize.width(), tableSize.height());
    m_pGeometry->draw();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_pTable->texture());
}

void OpenGLDrawer::release()
{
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
