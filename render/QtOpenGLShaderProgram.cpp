#include "render/QtOpenGLShaderProgram.h"

#include "core/QtApplication.h"
#include "core/StateLocation.h"

#include <QFile>
#include <QFileInfo>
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
// Installed programs live in folders their users cannot write; there the log
// goes to the user's state folder instead.
void QtOpenGLShaderProgram::writeLog()
{
    const QtApplication *pApplication = QtApplication::instance();
    QScopedPointer<QFile> file(new QFile(pApplication->logPath(), this));
    if (!file->open(QIODevice::WriteOnly)) {
        file->setFileName(pApplication->stateLogPath());
        if (!StateLocation::makeFolder(QFileInfo(*file).absolutePath()) || !file->open(QIODevice::WriteOnly))
            return;
    }
    const std::string text = log().toStdString();
    file->write(text.data(), qint64(text.size()));
    file->close();
}
