/*
 * Listens to the session's measurements and prints one at most every five seconds; those in
 * between are dropped, not averaged into the next line.
 */
#include "app/HackFrameReport.h"

#include "animation/QtLumora.h"
#include "core/ProgramMessage.h"

#include <QScreen>

namespace {

const qint64 reportIntervalMs = 5000;

} // namespace

HackFrameReport::HackFrameReport(QtLumora *pWindow, bool bAutomaticScale)
    : QObject(pWindow)
    , m_pWindow(pWindow)
    , m_bAutomaticScale(bAutomaticScale)
{
    setObjectName(QStringLiteral("HackFrameReport"));
    connect(&pWindow->session(), &AnimationSession::measured, this, &HackFrameReport::report);
}

void HackFrameReport::report(double fps, double ms)
{
    // The timer is invalid until the first report, so the first measurement is printed at once.
    if (m_lastReport.isValid() && m_lastReport.elapsed() < reportIntervalMs)
        return;
    m_lastReport.start();
    const QString sharing =
        m_bAutomaticScale
            ? QStringLiteral(" (surfaces sharing the interval: %1)").arg(AnimationSession::surfacesSharingTheInterval())
            : QString();
    // With a fixed scale the last part is empty, and a line ends like "40.0 fps, 12.3 ms per
    // frame, scale 0.75".
    ProgramMessage::say(QStringLiteral("%1: %2 fps, %3 ms per frame, scale %4%5")
                            .arg(m_pWindow->screen()->name())
                            .arg(fps, 0, 'f', 1)
                            .arg(ms, 0, 'f', 1)
                            .arg(m_pWindow->frameScale(), 0, 'f', 2)
                            .arg(sharing));
}
