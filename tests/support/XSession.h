#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QObject>
#include <QProcess>
#include <QRect>
#include <QScopedPointer>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include "tests/support/WaitUntil.h"

struct _XDisplay;
union _XEvent;

// A private X server for tests that act on the program as a user or a host
// would: an Xvfb with the screens a test asks for, or an Xorg whose monitors
// come and go; optionally a window manager (openbox) on every screen, an
// Xlib connection to look at windows, and xdotool for input.
class XSession : public QObject
{
    Q_OBJECT

public:
    using XWindow = unsigned long;

    explicit XSession(QObject *pParent = nullptr);
    ~XSession() override;

    // One X screen of the given size per entry. Returns false if the server
    // or a window manager did not come up.
    bool start(const QList<QSize> &screens, bool bWindowManager);
    // One X screen whose monitors are plugged in and out while programs run
    // (Xorg's dummy driver and RandR): at first one monitor, output DUMMY0,
    // at the top-left corner with the first of the modes.
    bool startWithMonitors(const QList<QSize> &modes, bool bWindowManager);
    // Plugs in output (DUMMY1 to DUMMY15) with xrandr's settings, such as
    // {"--right-of", "DUMMY0"}, with the modes given at start to choose
    // from, in the first of them unless the settings name another.
    bool plugMonitor(const QString &output, const QStringList &settings);
    // xrandr's settings for output, such as {"--off"} or {"--mode", "800x600"}.
    bool setMonitor(const QString &output, const QStringList &settings);
    // Where the monitors switched on are (xrandr moves the others when the
    // top-left one goes).
    QVector<QRect> monitors();
    // Where output is, or an empty rectangle while it is off.
    QRect monitor(const QString &output);
    // Ends the window managers and the server, as when the X server goes away.
    void stop();

    _XDisplay *display() const;
    int screenCount() const;
    QString displayName(int iScreen) const;
    // What a program started on screen iScreen needs, with settings of its
    // own under configHome.
    QProcessEnvironment environment(int iScreen, const QString &configHome) const;

    // Runs xdotool on screen iScreen and waits until the server has handled
    // what it sent.
    bool xdotool(const QStringList &arguments, int iScreen = 0);

    // Round trip through the event loop of the program that owns window,
    // with the window manager's ping: when it returns true, the program has
    // taken in, and handled, every event that the server sent it before.
    bool ping(XWindow window);
    // The one mapped top-level window of process pid on iScreen once the
    // program has handled everything it did on its way there (a window may
    // be replaced while it is first shown); 0 if there is none by timeoutMs.
    XWindow settledWindow(qint64 pid, int iScreen, int timeoutMs);
    // The window manager's ping numbered serial, sent to window, and whether
    // an event is its answer; for tests that listen for answers elsewhere.
    static void sendPing(_XDisplay *pDisplay, XWindow window, long serial);
    static bool isPingAnswer(_XDisplay *pDisplay, const _XEvent &event, long serial);

    // The mapped top-level windows of process pid on iScreen.
    QVector<XWindow> windowsOf(qint64 pid, int iScreen) const;
    // A window's rectangle on its screen (relative to the root window).
    QRect rootGeometry(XWindow window) const;
    // A window's rectangle in its parent.
    QRect geometry(XWindow window) const;
    QVector<XWindow> mappedChildren(XWindow window) const;
    bool exists(XWindow window) const;
    bool isViewable(XWindow window) const;
    // Whether window upper is stacked above window lower (both top-level
    // windows of one screen, possibly inside window-manager frames).
    bool isStackedAbove(XWindow upper, XWindow lower) const;
    // The names of the atoms in a window's ATOM-typed property.
    QStringList atomNames(XWindow window, const char *property) const;
    // Whether the pointer's current cursor image has any visible pixel.
    bool cursorHasVisiblePixels() const;
    // The share of the window's pixels that equal rgb (0xRRGGBB).
    double shareOfColour(XWindow window, unsigned rgb) const;
    // What screen 0 shows in area (root-window coordinates).
    QImage grab(const QRect &area) const;

    // Plain windows of a host program.
    XWindow createWindow(const QRect &geometry, unsigned backgroundRgb, int iScreen = 0);
    void destroyWindow(XWindow window);
    void resizeWindow(XWindow window, const QSize &size);

private:
    bool startServer(const QString &program, const QStringList &arguments);
    bool startWindowManagers();
    // Runs a client on screen iScreen and waits until the server has handled
    // what it sent; its standard output in *pOutput if asked for.
    bool runOnDisplay(const QString &program, const QStringList &arguments, int iScreen = 0,
                      QByteArray *pOutput = nullptr);
    bool pingOnce(XWindow window);
    // The monitors switched on, by output name.
    QVector<QPair<QString, QRect>> namedMonitors();
    void sync() const;
    XWindow topLevelAncestor(XWindow window) const;

    QProcess m_server;
    QList<QProcess *> m_windowManagers;
    QTemporaryDir m_windowManagerHome;
    QTemporaryDir m_serverFiles;
    QStringList m_monitorModes;
    QString m_sDisplay;
    _XDisplay *m_pDisplay;
    long m_iPings;
};
