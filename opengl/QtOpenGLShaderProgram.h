#pragma once

#include "picture/ParticleModel.h"
#include "picture/PicturePart.h"

#include <QOpenGLShaderProgram>
#include <QStringList>

// The animation's shader program. A build that fails leaves the compiler's
// or linker's log in the application's log file (LogFile).
class QtOpenGLShaderProgram : public QOpenGLShaderProgram
{
    Q_OBJECT

public:
    explicit QtOpenGLShaderProgram(QObject *pParent);
    ~QtOpenGLShaderProgram() override;

    // Compiles both files, links and binds the program in the current
    // context. Returns false, after writing the log, if any step fails.
    bool load(const QString &sVertexPath, const QString &sFragmentPath);

    // The same with a fragment shader made of several files, one after the
    // other, after the lines of prelude (#define lines).
    bool load(const QString &sVertexPath, const QStringList &fragmentPaths, const QByteArray &prelude);

    // With the program bound: what the picture's shader reads besides the
    // pixel, the shader's time, the part of the picture the surface shows
    // and the choices' constants.
    void setPictureUniforms(float time, const PicturePart &part, const ModelConstants &constants);

private:
    bool linkAndBind(bool bShadersAdded);
};
