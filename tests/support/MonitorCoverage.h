#pragma once

#include <QRect>
#include <QString>
#include <QVector>

class XSession;

// Whether run mode's windows cover the monitors of a session's first screen.
namespace MonitorCoverage {

// From left to right, and top to bottom where they share a left edge.
QVector<QRect> sortedByPosition(QVector<QRect> rects);

// Empty when process pid has one window on each monitor, covering it
// exactly, and no other; otherwise the windows and the monitors.
QString fault(const XSession &session, qint64 pid, const QVector<QRect> &monitors);

} // namespace MonitorCoverage
