#pragma once

#include <QByteArray>

// The application's log file: next to the executable, or in the user's state
// folder where the executable's folder cannot be written. It starts with the
// heading (how the animation is drawn, and why) and holds after it the log of
// the latest failed shader build. Nothing is reported when neither place can
// be written, and nothing is written in another program's process (without
// the application object): a desktop shell or a lock screen that shows our
// picture gets no file from us.
namespace LogFile {

// Writes the file anew with the heading alone; later writes keep it.
void setHeading(const QByteArray &heading);

// Writes the file anew: the heading, then text as it is.
void write(const QByteArray &text);

} // namespace LogFile
