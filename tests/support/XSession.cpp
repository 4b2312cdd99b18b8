/*
 * Runs a private X server as a child process and examines it over one Xlib connection. startServer
 * learns the display number from the server, connects, and only then may the window managers and
 * other clients start, each finding the server through its DISPLAY variable. One of the two start
 * methods must succeed before windows are queried, because these methods use the shared connection
 * unchecked. Requests that expect no answer are followed by a sync or a flush, and state that
 * other programs change is polled with waitUntil. stop takes everything down again and also runs
 * from the destructor.
 */
#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// Xlib's macros (None, Bool, KeyPress...) clash with Qt's names: X comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <utility>

namespace {

// Handed to each wait for output, so it bounds a silence of the server and not its whole start.
const int serverStartMs = 10000;
const int windowManagerStartMs = 10000;

// Asking about a window that is gone must not end the test.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// An EWMH window manager announces itself by putting the id of a window of its own in this root
// property. Where the property is absent or has another type, count stays 0.
bool hasWindowManager(Display *pDisplay, int iScreen)
{
    const Atom check = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *pData = nullptr;
    XGetWindowProperty(pDisplay, RootWindow(pDisplay, iScreen), check, 0, 1, False, XA_WINDOW, &type, &format,
                       &count, &remaining, &pData);
    if (pData)
        XFree(pData);
    return count == 1;
}

} // namespace

XSession::XSession(QObject *pParent)
    : QObject(pParent)
    , m_pDisplay(nullptr)
    , m_iPings(0)
{
    setObjectName(QStringLiteral("XSession"));
}

XSession::~XSession()
{
    stop();
}

void XSession::stop()
{
    // The window managers go first, while their server still runs. Each one is waited for before
    // its QProcess is deleted.
    for (QProcess *pWindowManager : std::as_const(m_windowManagers)) {
        pWindowManager->kill();
        pWindowManager->waitForFinished();
        delete pWindowManager;
    }
    m_windowManagers.clear();
    // The connection is closed before the server ends, because Xlib's default reaction to a lost
    // connection is to exit the whole process. The null pointer, the emptied list and the stopped
    // server make a second call, such as the destructor's, do nothing.
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
    m_pDisplay = nullptr;
    if (m_server.state() != QProcess::NotRunning) {
        // On a terminate signal the server can remove its lock file and socket, which a kill would
        // leave behind.
        m_server.terminate();
        m_server.waitForFinished();
    }
}

bool XSession::start(const QList<QSize> &screens, bool bWindowManager)
{
    QStringList arguments{"-nolisten", "tcp", "+extension", "GLX"};
    // Sizes 800x600 and 640x480 become "-screen 0 800x600x24 -screen 1 640x480x24". Depth 24 gives
    // the 0xRRGGBB pixels that grab and shareOfColour read.
    for (int i = 0; i < screens.size(); ++i)
        arguments << "-screen" << QString::number(i)
                  << QStringLiteral("%1x%2x24").arg(screens.at(i).width()).arg(screens.at(i).height());
    return startServer(QStringLiteral("Xvfb"), arguments) && (!bWindowManager || startWindowManagers());
}

// The dummy driver offers the outputs DUMMY0 to DUMMY15; DUMMY0 is on from
// the start. Devices are not looked for: input comes from XTEST alone.
bool XSession::startWithMonitors(const QList<QSize> &modes, bool bWindowManager)
{
    // The names are kept because plugMonitor later offers the same modes to each further output.
    for (const QSize &mode : modes)
        m_monitorModes << QStringLiteral("%1x%2").arg(mode.width()).arg(mode.height());
    QFile config(m_serverFiles.filePath("xorg.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // The joining text holds the inner quotes: modes 800x600 and 640x480 give the line Modes
    // "800x600" "640x480".
    config.write(QStringLiteral("Section \"ServerFlags\"\n"
                                "    Option \"AutoAddDevices\" \"false\"\n"
                                "    Option \"DontVTSwitch\" \"true\"\n"
                                "EndSection\n"
                                "Section \"Device\"\n"
                                "    Identifier \"dummy\"\n"
                                "    Driver \"dummy\"\n"
                                "    VideoRam 65536\n"
                                "EndSection\n"
                                "Section \"Screen\"\n"
                                "    Identifier \"screen\"\n"
                                "    Device \"dummy\"\n"
                                "    DefaultDepth 24\n"
                                "    SubSection \"Display\"\n"
                                "        Depth 24\n"
                                "        Modes \"%1\"\n"
                                "    EndSubSection\n"
                                "EndSection\n")
                     .arg(m_monitorModes.join(QStringLiteral("\" \"")))
                     .toLatin1());
    // Closing flushes the text to disk before the server is started to read it.
    config.close();
    const QStringList arguments{"-config", config.fileName(), "-logfile", m_serverFiles.filePath("xorg.log"),
                                "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts"};
    return startServer(QStringLiteral("Xorg"), arguments) && (!bWindowManager || startWindowManagers());
}

// -displayfd: the server takes the first free display and writes its number
// to our end of the pipe. -noreset: by default the server resets whenever its
// last client leaves and drops a connection being opened meanwhile.
bool XSession::startServer(const QString &program, const QStringList &arguments)
{
    // The display number arrives on standard output, so the server's messages must stay on a
    // channel of their own.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(program, QStringList{"-displayfd", "1", "-noreset"} + arguments);
    if (!m_server.waitForStarted())
        return false;
    // The number may arrive in pieces, so only a full line ends the wait. If the server exits
    // instead, the wait fails and so does the start.
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(serverStartMs))
            return false;
    }
    // A line "7" becomes ":7", to which displayName adds the screen, as in ":7.1".
    m_sDisplay = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    m_pDisplay = XOpenDisplay(m_sDisplay.toLocal8Bit().constData());
    if (!m_pDisplay)
        return false;
    // The handler holds for every Xlib connection of the process. It replaces the default one,
    // which exits on an error, so a call on a vanished window returns a failure the methods below
    // can test.
    XSetErrorHandler(ignoreXError);
    // Answers to pings come to the root window.
    for (int i = 0; i < ScreenCount(m_pDisplay); ++i)
        XSelectInput(m_pDisplay, RootWindow(m_pDisplay, i), StructureNotifyMask);
    return true;
}

bool XSession::startWindowManagers()
{
    for (int i = 0; i < ScreenCount(m_pDisplay); ++i) {
        auto *pWindowManager = new QProcess;
        // Listed before it is started, so that stop also ends and deletes a window manager that
        // never came up.
        m_windowManagers << pWindowManager;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The screen number in DISPLAY ties this openbox to screen i. The temporary home keeps the
        // user's own openbox settings out of the tests.
        environment.insert("DISPLAY", displayName(i));
        environment.insert("HOME", m_windowManagerHome.path());
        environment.insert("XDG_CONFIG_HOME", m_windowManagerHome.path());
        pWindowManager->setProcessEnvironment(environment);
        pWindowManager->setStandardOutputFile(QProcess::nullDevice());
        pWindowManager->setStandardErrorFile(QProcess::nullDevice());
        pWindowManager->start(QStringLiteral("openbox"), {"--sm-disable"});
        // A running process does not yet manage windows, so the wait is for the root property. On
        // failure the window managers already started keep running until stop.
        if (!waitUntil([&] { return hasWindowManager(m_pDisplay, i); }, windowManagerStartMs))
            return false;
    }
    return true;
}

bool XSession::plugMonitor(const QString &output, const QStringList &settings)
{
    // RandR lets an output use only modes attached to it, so all are added before one is chosen.
    for (const QString &mode : std::as_const(m_monitorModes)) {
        if (!runOnDisplay(QStringLiteral("xrandr"), {"--addmode", output, mode}))
            return false;
    }
    // With 800x600 as the first mode, DUMMY1 and {"--right-of", "DUMMY0"} lead to "xrandr --output
    // DUMMY1 --mode 800x600 --right-of DUMMY0". The modes are known only after startWithMonitors.
    const QStringList mode = settings.contains(QStringLiteral("--mode"))
        ? QStringList()
        : QStringList{QStringLiteral("--mode"), m_monitorModes.value(0)};
    return setMonitor(output, mode + settings);
}

// xrandr lists them as " 0: +*DUMMY0 640/169x480/127+0+0  DUMMY0": width and
// height in pixels and millimetres, then the position, then the outputs.
QVector<QPair<QString, QRect>> XSession::namedMonitors()
{
    QByteArray listing;
    // A failed xrandr gives the same empty list as a server with no monitor switched on.
    if (!runOnDisplay(QStringLiteral("xrandr"), {"--listactivemonitors"}, 0, &listing))
        return {};
    QVector<QPair<QString, QRect>> found;
    // The listing line shown above yields 640, 480, +0, +0 and DUMMY0. The name is taken from
    // behind the position, since the one in front carries the + and * marks. toInt accepts the
    // sign of the offsets.
    const QRegularExpression monitor(QStringLiteral("(\\d+)/\\d+x(\\d+)/\\d+([+-]\\d+)([+-]\\d+)\\s+(\\S+)"));
    QRegularExpressionMatchIterator matches = monitor.globalMatch(QString::fromLatin1(listing));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        found << qMakePair(match.captured(5), QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                                                    match.captured(1).toInt(), match.captured(2).toInt()));
    }
    return found;
}

QVector<QRect> XSession::monitors()
{
    QVector<QRect> found;
    for (const auto &named : namedMonitors())
        found << named.second;
    return found;
}

QRect XSession::monitor(const QString &output)
{
    for (const auto &named : namedMonitors()) {
        if (named.first == output)
            return named.second;
    }
    return QRect();
}

// The dummy driver reports an output's new state once the server probes its
// outputs, as it does when a monitor's cable tells it something changed;
// xrandr's query makes it probe.
bool XSession::setMonitor(const QString &output, const QStringList &settings)
{
    return runOnDisplay(QStringLiteral("xrandr"), QStringList{"--output", output} + settings)
        && runOnDisplay(QStringLiteral("xrandr"), {"--query"});
}

Display *XSession::display() const
{
    return m_pDisplay;
}

int XSession::screenCount() const
{
    return ScreenCount(m_pDisplay);
}

QString XSession::displayName(int iScreen) const
{
    return QStringLiteral("%1.%2").arg(m_sDisplay).arg(iScreen);
}

QProcessEnvironment XSession::environment(int iScreen, const QString &configHome) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", displayName(iScreen));
    environment.insert("XDG_CONFIG_HOME", configHome);
    // With xcb a Qt program comes to this server even from a Wayland session. The next variable
    // makes Mesa draw on the processor, so no graphics hardware is needed.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    return environment;
}

bool XSession::xdotool(const QStringList &arguments, int iScreen)
{
    return runOnDisplay(QStringLiteral("xdotool"), arguments, iScreen);
}

bool XSession::runOnDisplay(const QString &program, const QStringList &arguments, int iScreen, QByteArray *pOutput)
{
    QProcess process;
    process.setProcessEnvironment(environment(iScreen, QDir::tempPath()));
    process.start(program, arguments);
    // A program that cannot be started, runs longer than ten seconds, crashes or returns a nonzero
    // code counts as failed. One still running is killed when process goes out of scope.
    const bool done = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    // The output is handed over after a failure too, so a caller must look at the return value
    // first.
    if (pOutput)
        *pOutput = process.readAllStandardOutput();
    sync();
    return done;
}

// Qt answers a ping as soon as it reads it, before it handles the input
// read along with it; the answer to a second ping, sent after the first one
// came back, follows that handling.
bool XSession::ping(XWindow window)
{
    return pingOnce(window) && pingOnce(window);
}

// Each try demands exactly one window, an answer to its pings, and the same list afterwards. If
// window A is replaced by B during the pings, the lists {A} and {B} differ and the next try starts
// over with B. timeoutMs is checked only between tries, so a try waiting for an answer may outlast
// it.
XSession::XWindow XSession::settledWindow(qint64 pid, int iScreen, int timeoutMs)
{
    XWindow settled = 0;
    waitUntil(
        [&] {
            const QVector<XWindow> windows = windowsOf(pid, iScreen);
            if (windows.size() == 1 && ping(windows.first()) && windowsOf(pid, iScreen) == windows)
                settled = windows.first();
            return settled != 0;
        },
        timeoutMs);
    return settled;
}

// Follows the _NET_WM_PING message of EWMH, with serial where a window manager would put a
// timestamp. The program sends the data back unchanged, which is how isPingAnswer recognises it.
// An empty event mask delivers the message to the client that created the window. The flush is
// needed because no reply is awaited that would push the request out.
void XSession::sendPing(_XDisplay *pDisplay, XWindow window, long serial)
{
    XEvent ping = {};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = long(XInternAtom(pDisplay, "_NET_WM_PING", False));
    ping.xclient.data.l[1] = serial;
    ping.xclient.data.l[2] = long(window);
    XSendEvent(pDisplay, window, False, NoEventMask, &ping);
    XFlush(pDisplay);
}

bool XSession::isPingAnswer(_XDisplay *pDisplay, const _XEvent &event, long serial)
{
    // The type is tested first, as the xclient member of the union is meaningful only for a
    // ClientMessage. Comparing the serial rejects a late answer to an earlier ping.
    return event.type == ClientMessage && event.xclient.message_type == XInternAtom(pDisplay, "WM_PROTOCOLS", False)
        && event.xclient.data.l[0] == long(XInternAtom(pDisplay, "_NET_WM_PING", False))
        && event.xclient.data.l[1] == serial;
}

// Every ping gets a new serial, starting at 1. XCheckTypedEvent does not block: it takes out
// client messages only, so the loop drops answers to older pings and leaves other kinds of events
// queued. A window that is gone never answers, and the result is false after ten seconds.
bool XSession::pingOnce(XWindow window)
{
    const long serial = ++m_iPings;
    sendPing(m_pDisplay, window, serial);
    return waitUntil(
        [&] {
            XEvent answer = {};
            while (XCheckTypedEvent(m_pDisplay, ClientMessage, &answer)) {
                if (isPingAnswer(m_pDisplay, answer, serial))
                    return true;
            }
            return false;
        },
        10000);
}

void XSession::sync() const
{
    // False keeps the events already queued; discarding them could lose a ping answer.
    XSync(m_pDisplay, False);
}

// Walks the window tree breadth first from the root. A window carrying a process id ends its
// branch, whether the id matches or not, so windows nested inside a program's top-level window are
// not reported.
QVector<XSession::XWindow> XSession::windowsOf(qint64 pid, int iScreen) const
{
    sync();
    const Atom pidAtom = XInternAtom(m_pDisplay, "_NET_WM_PID", False);
    QVector<XWindow> found;
    QVector<Window> pending{RootWindow(m_pDisplay, iScreen)};
    // Under a window manager the program's windows sit inside frames.
    while (!pending.isEmpty()) {
        const Window parent = pending.takeFirst();
        Window root = 0, parentOfParent = 0, *pChildren = nullptr;
        unsigned int count = 0;
        // A window may vanish between being listed and being asked about; it is then skipped, here
        // and in the loop below.
        if (!XQueryTree(m_pDisplay, parent, &root, &parentOfParent, &pChildren, &count))
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            const Window child = pChildren[i];
            XWindowAttributes attributes = {};
            if (!XGetWindowAttributes(m_pDisplay, child, &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, remaining = 0;
            unsigned char *pData = nullptr;
            XGetWindowProperty(m_pDisplay, child, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &remaining, &pData);
            // Only a window without a process id is searched further. For a root holding a frame
            // without an id, which holds a window with id 4242, the frame is queued and the inner
            // window found on the next round.
            if (items == 1 && format == 32) {
                // Xlib hands out 32-bit property items as unsigned longs, even where a long has 64
                // bits, so the data must be read in that type.
                if (qint64(*reinterpret_cast<unsigned long *>(pData)) == pid)
                    found << child;
            } else {
                pending << child;
            }
            if (pData)
                XFree(pData);
        }
        if (pChildren)
            XFree(pChildren);
    }
    return found;
}

QRect XSession::rootGeometry(XWindow window) const
{
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(m_pDisplay, window, &attributes))
        return QRect();
    int x = 0, y = 0;
    Window child = 0;
    // The window's own corner (0, 0) is translated, because attributes.x and y count from the
    // parent. Without borders, a window at (1, 20) in a frame at (100, 50) gives (101, 70) here,
    // but (1, 20) from geometry.
    XTranslateCoordinates(m_pDisplay, window, attributes.root, 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QRect XSession::geometry(XWindow window) const
{
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(m_pDisplay, window, &attributes))
        return QRect();
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

QVector<XSession::XWindow> XSession::mappedChildren(XWindow window) const
{
    sync();
    QVector<XWindow> mapped;
    Window root = 0, parent = 0, *pChildren = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_pDisplay, window, &root, &parent, &pChildren, &count))
        return mapped;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes = {};
        // Viewable means that the ancestors are mapped too, so the list is empty while window
        // itself is hidden.
        if (XGetWindowAttributes(m_pDisplay, pChildren[i], &attributes) && attributes.map_state == IsViewable)
            mapped << pChildren[i];
    }
    if (pChildren)
        XFree(pChildren);
    return mapped;
}

bool XSession::exists(XWindow window) const
{
    XWindowAttributes attributes = {};
    // The request waits for the server's reply, so the answer is current. It depends on
    // ignoreXError being installed, as a missing window raises an X error.
    return XGetWindowAttributes(m_pDisplay, window, &attributes) != 0;
}

bool XSession::isViewable(XWindow window) const
{
    XWindowAttributes attributes = {};
    return XGetWindowAttributes(m_pDisplay, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Climbs to the ancestor that is a direct child of the root: the frame under a window manager,
// otherwise the window itself. Returns 0 if a window on the way is gone.
XSession::XWindow XSession::topLevelAncestor(XWindow window) const
{
    for (;;) {
        Window root = 0, parent = 0, *pChildren = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_pDisplay, window, &root, &parent, &pChildren, &count))
            return 0;
        if (pChildren)
            XFree(pChildren);
        // Only the root has no parent, so parent 0 means that window was the root from the start.
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

bool XSession::isStackedAbove(XWindow upper, XWindow lower) const
{
    sync();
    // Stacking order exists only between siblings, so the two ancestors below the root are
    // compared in place of the windows.
    const XWindow upperTop = topLevelAncestor(upper);
    const XWindow lowerTop = topLevelAncestor(lower);
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(m_pDisplay, upper, &attributes))
        return false;
    Window root = 0, parent = 0, *pChildren = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_pDisplay, attributes.root, &root, &parent, &pChildren, &count))
        return false;
    // XQueryTree lists the children from the bottom of the stack up.
    int upperIndex = -1, lowerIndex = -1;
    // In a stack of A, B and C from the bottom up, C has index 2 and A index 0, so C is above A.
    // An ancestor not in the list keeps -1, which makes the result false, as do two windows
    // sharing one ancestor.
    for (unsigned int i = 0; i < count; ++i) {
        if (pChildren[i] == upperTop)
            upperIndex = int(i);
        if (pChildren[i] == lowerTop)
            lowerIndex = int(i);
    }
    if (pChildren)
        XFree(pChildren);
    return upperIndex >= 0 && lowerIndex >= 0 && upperIndex > lowerIndex;
}

QStringList XSession::atomNames(XWindow window, const char *property) const
{
    QStringList names;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *pData = nullptr;
    // Reads at most 64 atoms. A missing property, or one of another type, leaves count at 0 and so
    // gives an empty list.
    XGetWindowProperty(m_pDisplay, window, XInternAtom(m_pDisplay, property, False), 0, 64, False, XA_ATOM, &type,
                       &format, &count, &remaining, &pData);
    for (unsigned long i = 0; i < count; ++i) {
        // The items come as unsigned longs, the type behind Atom, so the cast fits. The name is
        // allocated by Xlib and freed after it is copied.
        char *pName = XGetAtomName(m_pDisplay, reinterpret_cast<Atom *>(pData)[i]);
        names << QString::fromLatin1(pName);
        XFree(pName);
    }
    if (pData)
        XFree(pData);
    return names;
}

// Any alpha above 0 counts: 0x80ffffff shifted by 24 leaves 0x80 and is visible, while 0x00ffffff
// leaves 0.
bool XSession::cursorHasVisiblePixels() const
{
    XFixesCursorImage *pImage = XFixesGetCursorImage(m_pDisplay);
    if (!pImage)
        return false;
    bool visible = false;
    // Pixels are ARGB in unsigned longs; alpha 0 is transparent.
    for (int i = 0; i < pImage->width * pImage->height; ++i)
        visible = visible || (pImage->pixels[i] >> 24) != 0;
    // The pixels lie in the same allocation as the structure, so one call frees both.
    XFree(pImage);
    return visible;
}

double XSession::shareOfColour(XWindow window, unsigned rgb) const
{
    const QRect area = geometry(window);
    // Covers a window that is gone, and keeps the division at the end from having a zero divisor.
    if (area.isEmpty())
        return 0.0;
    // The server refuses this for a window that is not viewable or reaches beyond the screen; the
    // result is then 0.0, as when no pixel matches.
    XImage *pImage = XGetImage(m_pDisplay, window, 0, 0, unsigned(area.width()), unsigned(area.height()), AllPlanes,
                               ZPixmap);
    if (!pImage)
        return 0.0;
    int matching = 0;
    for (int y = 0; y < area.height(); ++y) {
        // The mask drops whatever stands above the 24 colour bits, so rgb must have nothing there
        // either. With 50 matches in a 20x10 window the share is 0.25.
        for (int x = 0; x < area.width(); ++x)
            matching += (XGetPixel(pImage, x, y) & 0xffffff) == rgb ? 1 : 0;
    }
    XDestroyImage(pImage);
    return double(matching) / (area.width() * area.height());
}

QImage XSession::grab(const QRect &area) const
{
    QImage image(area.size(), QImage::Format_RGB32);
    // The area must lie wholly on the screen, otherwise the server refuses and a null image is
    // returned. The copy starts at (0, 0): for an area at (100, 50), image pixel (0, 0) is root
    // pixel (100, 50).
    XImage *pImage = XGetImage(m_pDisplay, RootWindow(m_pDisplay, 0), area.x(), area.y(), unsigned(area.width()),
                               unsigned(area.height()), AllPlanes, ZPixmap);
    if (!pImage)
        return QImage();
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            image.setPixel(x, y, QRgb(XGetPixel(pImage, x, y) & 0xffffff));
    }
    XDestroyImage(pImage);
    return image;
}

XSession::XWindow XSession::createWindow(const QRect &geometry, unsigned backgroundRgb, int iScreen)
{
    // The window has no border, and the colour serves directly as a pixel value, which fits a
    // 24-bit true-colour screen. The window belongs to this connection, so it disappears when stop
    // closes it.
    const Window window = XCreateSimpleWindow(m_pDisplay, RootWindow(m_pDisplay, iScreen), geometry.x(),
                                              geometry.y(), unsigned(geometry.width()),
                                              unsigned(geometry.height()), 0, 0, backgroundRgb);
    // Under a window manager the mapping is passed on to that program, so the window may not be
    // viewable yet when this method returns.
    XMapWindow(m_pDisplay, window);
    sync();
    return window;
}

void XSession::destroyWindow(XWindow window)
{
    // The server destroys the windows inside it as well, including any that another program put
    // there.
    XDestroyWindow(m_pDisplay, window);
    sync();
}

void XSession::resizeWindow(XWindow window, const QSize &size)
{
    // A window manager may intercept the request and apply it later or differently, so sync alone
    // does not prove the new size there.
    XResizeWindow(m_pDisplay, window, unsigned(size.width()), unsigned(size.height()));
    sync();
}
