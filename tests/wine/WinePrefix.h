#pragma once

#include "tests/support/LumoraProcess.h"
#include "tests/support/XSession.h"

#include <QProcess>
#include <QTemporaryDir>

// A fresh Wine prefix (a Windows installation of its own, with its own
// registry) in the test's build folder, and the Windows programs run in it
// on a session's first screen.
class WinePrefix
{
public:
    WinePrefix();
    // Ends every program still running in the prefix; the folder goes.
    ~WinePrefix();

    // Makes the prefix, waiting until Wine has set it up. Returns false when
    // it could not.
    bool create();
    QString path() const;
    // A file of this machine as Windows programs in the prefix name it.
    static QString windowsPath(const QString &unixPath);

    // The environment of Windows programs in this prefix on iScreen of
    // session (or without a display when session is null).
    QProcessEnvironment environment(const XSession *pSession, int iScreen = 0) const;

    // Runs Wine's registry tool ("reg add ...", "reg query ..."); true if it
    // succeeded, with what it printed in pOutput.
    bool reg(const QStringList &arguments, QString *pOutput = nullptr) const;
    // Stores lumora's manual-close option for the current user.
    bool storeManualClose(bool bManualClose) const;
    // The stored manual-close option as the registry holds it ("true",
    // "false"), or an empty string when there is none.
    QString storedManualClose() const;

    // Ends every program of the prefix, as between two X sessions.
    void stopPrograms() const;

private:
    QTemporaryDir m_directory;
};

// A Windows program of the tests, started through Wine.
class WineProcess : public LumoraProcess
{
    Q_OBJECT

public:
    explicit WineProcess(QObject *pParent = nullptr);

    void start(const WinePrefix &prefix, const XSession *pSession, const QString &program,
               const QStringList &arguments);
    // The next line the program prints, waiting for it up to timeoutMs;
    // empty when none comes.
    QString nextLine(int timeoutMs);
};

// Round trip through Wine's handling of the X events of window's thread:
// Wine answers the window manager's ping when it takes in the events that
// came before it (to the root window's substructure, where XSession::ping
// does not listen).
bool pingWineWindow(const XSession &session, XSession::XWindow window);
