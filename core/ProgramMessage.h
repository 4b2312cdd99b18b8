#pragma once

#include <QString>

// One line on standard error, "program: message", as command-line programs
// say what went wrong; program is the executable's file name.
namespace ProgramMessage {

// With the program named by the path it was started as (argv[0]).
void say(const QString &programPath, const QString &message);
// With the running application's program.
void say(const QString &message);

} // namespace ProgramMessage
