#pragma once

#include <functional>

// Turns the operating system's polite requests to terminate (SIGTERM from a
// screen-saver host or a session ending, SIGINT from a terminal) into an
// ordinary end of the event loop, so that every mode tears down as when its
// last window closes.
//
// Hosts expect the program gone at once, but a frame in progress holds the
// event loop, and on a large screen with software OpenGL a frame takes many
// seconds. If the loop has not ended 0.4 s after the signal, the program
// ends without it, with the exit status 0 of an ordinary end, after calling
// saveOnForcedEnd (from another thread, while the event loop is held up) to
// keep what the ordinary end would have saved. An ordinary tear-down gets
// another 0.4 s, which is plenty unless it waits for queued frames.
namespace TerminationSignals {

// Call once, after the application object exists.
void quitEventLoopOnTermination(const std::function<void()> &saveOnForcedEnd = std::function<void()>());

} // namespace TerminationSignals
