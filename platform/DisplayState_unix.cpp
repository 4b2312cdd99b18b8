/*
 * Works out whether Qt would find a display and, if not, puts the reasons into one message.
 * missing() probes only the systems Qt would try; the two helpers run after those probes have
 * failed and read just the environment to word the cause.
 */
#include "platform/DisplayState.h"

#include <QDir>
#include <QStringList>

namespace {

QString xProblem()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    return display.isEmpty() ? QStringLiteral("DISPLAY is not set") : QStringLiteral("cannot open X display %1").arg(display);
}

QString waylandProblem()
{
    // Named first even if WAYLAND_DISPLAY is set too, in the order isWaylandReachable() looks at
    // them.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return QStringLiteral("WAYLAND_SOCKET is no connection");
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("WAYLAND_DISPLAY is not set");
    if (!QDir::isAbsolutePath(display) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return QStringLiteral("WAYLAND_DISPLAY %1 without XDG_RUNTIME_DIR").arg(display);
    return QStringLiteral("no Wayland compositor at %1").arg(display);
}

} // namespace

// QT_QPA_PLATFORM names the platforms Qt tries (several, separated by
// semicolons); unset, Qt takes X or Wayland, whichever the session has.
// Other platforms (offscreen, eglfs, vnc, ...) need neither.
QString DisplayState::missing()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A list such as "wayland;xcb" sets both flags.
    const bool bTriesX = platform.isEmpty() || platform.contains(QLatin1String("xcb"));
    const bool bTriesWayland = platform.isEmpty() || platform.contains(QLatin1String("wayland"));
    // One reachable display is enough, and with "offscreen" neither is probed.
    if ((!bTriesX && !bTriesWayland) || (bTriesX && isReachable()) || (bTriesWayland && isWaylandReachable()))
        return QString();
    QStringList problems;
    if (bTriesX)
        problems << xProblem();
    if (bTriesWayland)
        problems << waylandProblem();
    // With neither variable set, the brackets hold "DISPLAY is not set, WAYLAND_DISPLAY is not
    // set".
    return QStringLiteral("no display to open (%1); run it in a desktop session, "
                          "or with DISPLAY naming a running X server or WAYLAND_DISPLAY a Wayland compositor")
        .arg(problems.join(QLatin1String(", ")));
}
