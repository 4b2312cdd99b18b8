#pragma once

#include "tests/support/XSession.h"

#include <QStringList>

#include <functional>

class LumoraProcess;

// Plays a test's input on the program's windows, one step after another:
//   "moves SCREEN COUNT"  COUNT pointer moves over the window on SCREEN, each
//                         to a point not visited before and taken in by the
//                         program before the next is made (a busy program
//                         would otherwise see several moves as one)
//   "running"             the program has handled everything sent before,
//                         still runs and has kept its windows
//   anything else         an xdotool command, such as "key a" or "click 1"
// The last step may end the program.
class InputScript
{
public:
    // A round trip through the event loop of the program that owns window:
    // true once the program has handled every event sent to it before.
    using Ping = std::function<bool(XSession::XWindow)>;

    InputScript(XSession &session, LumoraProcess &program, Ping ping);

    bool play(const QStringList &script);
    // Every screen has one window of the program, which has handled all
    // input sent before and is still there, and the program runs.
    bool handledAllInputAndRuns();

private:
    bool moveMouse(int iScreen, int count);

    XSession &m_session;
    LumoraProcess &m_program;
    Ping m_ping;
    int m_iMoves = 0;
};
