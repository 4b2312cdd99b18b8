#pragma once

#include <QOpenGLShaderProgram>

// The animation's shader program. A build that fails leaves the compiler's
// or linker's log in the application's log file: next to the executable, or
// in the user's state folder where the executable's folder is read-only.
class QtOpenGLShaderProgram : public QOpenGLShaderProgram
{
    Q_OBJECT

public:
    explicit QtOpenGLShaderProgram(QObject *pParent);
    ~QtOpenGLShaderProgram() override;

    // Compiles both files, links and binds the program in the current
    // context. Returns false, after writing the log, if any step fails.
    bool load(const QString &sVertexPath, const QString &sFragmentPath);

private:
    void writeLog();
};
