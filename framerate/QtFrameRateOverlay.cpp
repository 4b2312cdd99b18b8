/*
 * Shows the session's latest measurement in a label laid over the animation widget. Each measured
 * signal rewrites the text, and both a new text and a resize of the widget put the label back in
 * its corner.
 */
#include "framerate/QtFrameRateOverlay.h"

#include "animation/QtLumora.h"

#include <QEvent>
#include <QFontDatabase>

namespace {

const int cornerMargin = 8;

} // namespace

QtFrameRateOverlay::QtFrameRateOverlay(QtLumora *pWidget, const QString &renderer, bool bScaleChosen)
    : QLabel(pWidget)
    , m_pWidget(pWidget)
    , m_sRenderer(renderer.isEmpty() ? QStringLiteral("unknown renderer") : renderer)
    , m_bScaleChosen(bScaleChosen)
{
    setObjectName(QStringLiteral("QtFrameRateOverlay"));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setStyleSheet(QStringLiteral("color: #f0f0f0; background-color: rgba(0, 0, 0, 160); padding: 4px;"));
    // Clicks and moves over the label reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    pWidget->installEventFilter(this);
    connect(&pWidget->session(), &AnimationSession::measured, this, &QtFrameRateOverlay::showMeasurement);
    // Zeros fill the label until the first measurement arrives.
    showMeasurement(0.0, 0.0);
}

bool QtFrameRateOverlay::eventFilter(QObject *, QEvent *pEvent)
{
    // Qt does not move a child when its parent is resized, so the corner is worked out again.
    if (pEvent->type() == QEvent::Resize)
        placeInCorner();
    return false;
}

void QtFrameRateOverlay::showMeasurement(double framesPerSecond, double millisecondsPerFrame)
{
    const QString scale = QString::number(m_pWidget->frameScale(), 'f', 2);
    setText(QStringLiteral("%1 fps, %2 ms per frame\n%3\nscale %4%5")
                .arg(framesPerSecond, 0, 'f', 1)
                .arg(millisecondsPerFrame, 0, 'f', 1)
                .arg(m_sRenderer, scale,
                     m_bScaleChosen ? QStringLiteral(" (chosen for this renderer)") : QString()));
    placeInCorner();
    show();
}

void QtFrameRateOverlay::placeInCorner()
{
    // The label must fit its new text before its height is used: a widget 600 high and a label 60
    // high give y = 600 - 60 - 8 = 532.
    adjustSize();
    move(cornerMargin, m_pWidget->height() - height() - cornerMargin);
}
