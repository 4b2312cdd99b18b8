#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class XSession;

// The program under test (or a copy of it), started on a session's screen
// with settings of its own.
class LumoraProcess : public QProcess
{
    Q_OBJECT

public:
    // The program, the one built with the tests unless another is named,
    // runs from a copy in a folder of its own, so that the log it writes
    // beside itself is this process's alone.
    explicit LumoraProcess(const QString &program = QString(), QObject *pParent = nullptr);
    ~LumoraProcess() override;

    // The settings file the program reads; its name follows the program's.
    QString settingsFile() const;
    // Stores the manual-close setting before the program starts.
    bool store(bool bManualClose);

    void start(const XSession &session, const QStringList &arguments, int iScreen = 0);
    // Waits up to timeoutMs for the program to end, unless it has already;
    // true if it ended by itself with exit code 0.
    bool endsWithZeroWithin(int timeoutMs);
    // The same for any process, such as the program started as another user.
    static bool endsWithZeroWithin(QProcess &process, int timeoutMs);
    bool isRunning();
    QString errorOutput();
    // The renderer the log beside the program names ("cpu" from "renderer
    // cpu: asked for; ..."); empty without a log.
    QString loggedRenderer() const;
    static QString rendererLoggedBeside(const QString &program);
    // What the tests' environment asks for (LUMORA_RENDERER, as the _cpu
    // variants set it); else cpu where Mesa is told to offer OpenGL below
    // 2.0 (MESA_GL_VERSION_OVERRIDE, as the _opengl11 variants set it);
    // else the program's choice on Mesa's OpenGL: tiles.
    static QString expectedRenderer();
    // The copy that runs.
    QString program() const;

private:
    QString ownCopy(const QString &program);

    QTemporaryDir m_programFolder;
    QString m_sProgram;
    QTemporaryDir m_configHome;
    QByteArray m_errors;
};
