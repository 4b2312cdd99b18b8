#pragma once

#include <QString>

// One line on standard error, "program: message", as command-line programs
// say what went wrong; program is the executable's file name.
namespace ProgramMessage {

// With the program named by the path it was started as (argv[0]).
void say(const QString &programPath, const QString &message);
// With the running application's program.
void say(const QString &message);
// With our own program's name, from code that runs in another program's
// process (the Plasma wallpaper item runs in plasmashell's), whose name would
// not tell the user where the message comes from.
void sayAsLumora(const QString &message);

} // namespace ProgramMessage
