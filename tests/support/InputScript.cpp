/*
 * Carries out a script step by step and stops at the first one that fails. play() sends pointer
 * moves to moveMouse(), checks to handledAllInputAndRuns() and the rest to xdotool; both helpers
 * use the ping to know that the program has taken in what came before.
 */
#include "tests/support/InputScript.h"

#include "tests/support/LumoraProcess.h"

#include <utility>

InputScript::InputScript(XSession &session, LumoraProcess &program, Ping ping)
    : m_session(session)
    , m_program(program)
    , m_ping(std::move(ping))
{
}

bool InputScript::play(const QStringList &script)
{
    for (const QString &step : script) {
        // Words are parted by single spaces: "moves 0 3" becomes moveMouse(0, 3), and at() needs
        // both numbers to be there.
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("running")) {
            if (!handledAllInputAndRuns()) {
                qWarning("ended before: %s", qPrintable(step));
                return false;
            }
        } else if (words.first() == QLatin1String("moves")) {
            if (!moveMouse(words.at(1).toInt(), words.at(2).toInt()))
                return false;
        } else if (!m_session.xdotool(words)) {
            return false;
        }
    }
    return true;
}

// The ping before each move but the first: the last one may end the program.
bool InputScript::moveMouse(int iScreen, int count)
{
    const XSession::XWindow window = m_session.windowsOf(m_program.processId(), iScreen).value(0);
    for (int i = 0; i < count; ++i, ++m_iMoves) {
        if (i > 0 && !m_ping(window)) {
            qWarning("move %d: no answer to a ping", m_iMoves);
            return false;
        }
        // m_iMoves runs on across calls, so no point comes twice: the first is (20, 15), the next
        // (33, 24), whichever screen they are on.
        const QString x = QString::number(20 + 13 * m_iMoves);
        const QString y = QString::number(15 + 9 * m_iMoves);
        if (!m_session.xdotool({"mousemove", "--sync", "--screen", QString::number(iScreen), x, y})) {
            qWarning("move %d not made", m_iMoves);
            return false;
        }
    }
    return true;
}

// A window closed by the input before the pings would be gone by the time
// they come back.
bool InputScript::handledAllInputAndRuns()
{
    const qint64 pid = m_program.processId();
    for (int i = 0; i < m_session.screenCount(); ++i) {
        const QVector<XSession::XWindow> windows = m_session.windowsOf(pid, i);
        // Comparing the lists, not their sizes, also catches a window replaced by another.
        if (windows.size() != 1 || !m_ping(windows.first()) || m_session.windowsOf(pid, i) != windows)
            return false;
    }
    return m_program.isRunning();
}
