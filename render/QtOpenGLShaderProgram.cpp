#include "render/QtOpenGLShaderProgram.h"

#include "core/QtApplication.h"

#include <QFile>
#include <QScopedPointer>

#include <string>

QtOpenGLShaderProgram::QtOpenGLShaderProgram(QObject *pParent)
    : QOpenGLShaderProgram(pParent)
{
    setObjectName(QStringLiteral("QtOpenGLShaderProgram"));
}

QtOpenGLShaderProgram::~QtOpenGLShaderProgram() = default;

bool QtOpenGLShaderProgram::load(const QString &sVertexPath, const QString &sFragmentPath)
{
    const bool built = addShaderFromSourceFile(QOpenGLShader::Vertex, sVertexPath)
        && addShaderFromSourceFile(QOpenGLShader::Fragment, sFragmentPath)
        && link()
        && bind();
    if (!built)
        writeLog();
    return built;
}

// The log file holds exactly the latest failed build's log, as UTF-8 bytes.
void QtOpenGLShaderProgram::writeLog()
{
    QScopedPointer<QFile> file(new QFile(QtApplication::instance()->logPath(), this));
    if (!file->open(QIODevice::WriteOnly))
        return;
    const std::string text = log().toStdString();
    file->write(text.data(), qint64(text.size()));
    file->close();
}
