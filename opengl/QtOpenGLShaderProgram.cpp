/*
 * Builds a shader program from files and hands it the picture's uniforms. Both load overloads add
 * their shaders and pass the outcome to linkAndBind, which links, binds and, on failure, writes
 * the log. A successful load leaves the program bound, as setPictureUniforms needs it.
 */
#include "opengl/QtOpenGLShaderProgram.h"

#include "core/LogFile.h"

#include <QFile>
#include <QVector2D>

QtOpenGLShaderProgram::QtOpenGLShaderProgram(QObject *pParent)
    : QOpenGLShaderProgram(pParent)
{
    setObjectName(QStringLiteral("QtOpenGLShaderProgram"));
}

QtOpenGLShaderProgram::~QtOpenGLShaderProgram() = default;

bool QtOpenGLShaderProgram::load(const QString &sVertexPath, const QString &sFragmentPath)
{
    return linkAndBind(addShaderFromSourceFile(QOpenGLShader::Vertex, sVertexPath)
                       && addShaderFromSourceFile(QOpenGLShader::Fragment, sFragmentPath));
}

bool QtOpenGLShaderProgram::load(const QString &sVertexPath, const QStringList &fragmentPaths,
                                 const QByteArray &prelude)
{
    QByteArray fragment = prelude;
    bool bRead = true;
    for (const QString &path : fragmentPaths) {
        QFile file(path);
        // Once a file fails to open, the later ones are not opened either, and bRead keeps the
        // incomplete source from being compiled.
        bRead = bRead && file.open(QIODevice::ReadOnly);
        // The line break keeps a file's last line from running into the next file's first, which
        // could be a preprocessor directive.
        fragment += file.readAll() + '\n';
    }
    return linkAndBind(bRead && addShaderFromSourceFile(QOpenGLShader::Vertex, sVertexPath)
                       && addShaderFromSourceCode(QOpenGLShader::Fragment, fragment));
}

// The log file holds the latest failed build's log, as UTF-8 bytes.
bool QtOpenGLShaderProgram::linkAndBind(bool bShadersAdded)
{
    const bool built = bShadersAdded && link() && bind();
    if (!built)
        LogFile::write(log().toUtf8());
    return built;
}

void QtOpenGLShaderProgram::setPictureUniforms(float time, const PicturePart &part, const ModelConstants &constants)
{
    if (!isLinked())
        return;
    setUniformValue("iTime", time);
    setUniformValue("iResolution", QVector2D(part.pictureWidth, float(part.pixels.height())));
    setUniformValue("iOrigin", QVector2D(part.origin.x, part.origin.y));
    // particleEnd is one past the last particle: from 2 up to 10 makes 8 stars.
    setUniformValue("stars", constants.particleEnd - constants.firstParticle);
    setUniformValue("time_factor", constants.timeFactor);
    setUniformValue("hue_shift", constants.hueShift);
    setUniformValue("hue_time_factor", constants.hueTimeFactor);
    setUniformValue("life_time_factor", constants.lifeTimeFactor);
}
