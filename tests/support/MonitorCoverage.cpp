/*
 * Collects the root geometry of each window the process has on screen 0 and compares the list with
 * the monitors, both sorted, so the order of the windows does not matter.
 */
#include "tests/support/MonitorCoverage.h"

#include "tests/support/XSession.h"

#include <QDebug>

#include <algorithm>
#include <utility>

QVector<QRect> MonitorCoverage::sortedByPosition(QVector<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    return rects;
}

QString MonitorCoverage::fault(const XSession &session, qint64 pid, const QVector<QRect> &monitors)
{
    QVector<QRect> covered;
    for (const XSession::XWindow window : session.windowsOf(pid, 0))
        covered << session.rootGeometry(window);
    // Lists of different length differ too, so an extra or absent window is a fault.
    if (sortedByPosition(covered) == sortedByPosition(monitors))
        return QString();
    QString fault;
    QDebug(&fault) << "windows" << sortedByPosition(covered) << "for the monitors" << sortedByPosition(monitors);
    return fault;
}
