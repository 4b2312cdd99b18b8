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
    // The program is the one built with the tests unless another is named.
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

private:
    QString m_sProgram;
    QTemporaryDir m_configHome;
    QByteArray m_errors;
};
