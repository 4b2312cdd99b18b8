#pragma once

// Turns the operating system's polite requests to terminate (SIGTERM from a
// screen-saver host or a session ending, SIGINT from a terminal) into an
// ordinary end of the event loop, so that every mode tears down as when its
// last window closes.
namespace TerminationSignals {

// Call once, after the application object exists.
void quitEventLoopOnTermination();

} // namespace TerminationSignals
