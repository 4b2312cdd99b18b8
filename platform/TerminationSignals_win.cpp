#include "platform/TerminationSignals.h"

// Windows ends a screen saver through its windows' messages, which Qt turns
// into closing them; a GUI program there receives no termination signals.
void TerminationSignals::quitEventLoopOnTermination(const std::function<void()> &)
{
}
