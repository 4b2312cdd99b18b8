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
    // Stores a setting of lumora's for the current user as the program
    // stores it (a string value named after the setting), or removes it.
    bool store(const QString &name, const QString &value) const;
    bool forget(const QString &name) const;
    // The manual-close option stored by the program of that name as the
    // registry holds it ("true", "false"), or an empty string when there is
    // none.
    QString storedManualClose(const QString &programName = QStringLiteral("lumora")) const;
    // Where a folder named by a variable of the Windows environment
    // ("LOCALAPPDATA") is on this machine; empty if Wine did not say.
    QString unixFolder(const QString &variable) const;

    // Ends every program of the prefix, as between two X sessions.
    void stopPrograms() const;

private:
    // Runs a Windows program of Wine's ("reg", "cmd") to its end; true if it
    // ended with status 0, with its standard output in pOutput.
    bool runTool(const QStringList &arguments, QString *pOutput) const;

    QTemporaryDir m_directory;
};

// A Windows program of the tests, started through Wine from a copy of its
// own (lumora.scr unless another is named).
class WineProcess : public LumoraProcess
{
    Q_OBJECT

public:
    explicit WineProcess(const QString &program = QStringLiteral(LUMORA_SCR), QObject *pParent = nullptr);

    void start(const WinePrefix &prefix, const XSession *pSession, const QStringList &arguments);
    // The next line the program prints, waiting for it up to timeoutMs;
    // empty when none comes.
    QString nextLine(int timeoutMs);
};

// Round trip through Wine's handling of the X events of window's thread:
// Wine answers the window manager's ping when it takes in the events that
// came before it (to the root window's substructure, where XSession::ping
// does not listen).
bool pingWineWindow(const XSession &session, XSession::XWindow window);

// Two pings: Wine answers one while it turns the X events before it into
// Windows messages, so the second comes back only after the program has
// fetched what the first one queued.
bool wineProgramTookIn(const XSession &session, XSession::XWindow window);

// Waits up to timeoutMs for process pid to show one window on the session's
// first screen, gives it the keyboard and waits until the program has taken
// that in: keys typed before would go nowhere. The window, or 0.
XSession::XWindow activateOnlyWindow(XSession &session, qint64 pid, int timeoutMs);
