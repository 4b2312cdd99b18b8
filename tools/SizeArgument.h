#pragma once

#include <QSize>
#include <QString>

// A size given on a command line as "WxH" (800x450): two positive whole
// numbers; anything else is an invalid size.
namespace SizeArgument {

QSize parse(const QString &text);

} // namespace SizeArgument
