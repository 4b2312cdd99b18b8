/*
 * Closes a loop between measuring and drawing: each report of the frame meter leads to a new
 * scale, which changes the cost of the frames measured next. All instances share one list, from
 * which they count the widgets that compete for the drawing thread.
 */
#include "render/QtAutoFrameScale.h"

#include "render/FrameScale.h"
#include "render/QtFrameMeter.h"
#include "render/QtLumora.h"
#include "render/QtScaledFrame.h"

#include <QList>
#include <QtMath>
#include <utility>

namespace {

// Smaller changes are the noise of the measurement; following them would
// resize the framebuffer for nothing.
const double smallestChange = 0.05;

QList<QtAutoFrameScale *> allScales;

} // namespace

QtAutoFrameScale::QtAutoFrameScale(QtLumora *pWidget, QtFrameMeter *pMeter, const QString &renderer)
    : QObject(pWidget)
    , m_pWidget(pWidget)
    , m_sRenderer(renderer)
{
    setObjectName(QStringLiteral("QtAutoFrameScale"));
    m_pWidget->setFrameScale(FrameScale::isSoftwareRenderer(renderer) ? QtScaledFrame::minimumScale
                                                                       : QtScaledFrame::maximumScale);
    connect(pMeter, &QtFrameMeter::measured, this,
            [this](double, double millisecondsPerFrame) { adjust(millisecondsPerFrame); });
    allScales.append(this);
}

QtAutoFrameScale::~QtAutoFrameScale()
{
    allScales.removeOne(this);
}

// The meter and the scale are children of the widget and go with it; on other renderers neither is
// made.
void QtAutoFrameScale::followOnSoftwareOpenGL(QtLumora *pWidget)
{
    const QString renderer = RendererChoice::description();
    if (FrameScale::isSoftwareRenderer(renderer))
        new QtAutoFrameScale(pWidget, new QtFrameMeter(pWidget), renderer);
}

int QtAutoFrameScale::shownWidgets()
{
    int shown = 0;
    // Hidden widgets take no share: two shown at 25 ms leave each 11.25 ms a frame.
    for (const QtAutoFrameScale *pScale : std::as_const(allScales))
        shown += pScale->m_pWidget->isVisible() ? 1 : 0;
    return shown;
}

void QtAutoFrameScale::adjust(double millisecondsPerFrame)
{
    const double current = m_pWidget->frameScale();
    const double chosen =
        FrameScale::choose(m_sRenderer, millisecondsPerFrame, current, m_pWidget->frameInterval(), shownWidgets());
    // The threshold is relative: at scale 0.5 a choice of 0.52 is ignored and 0.53 is applied.
    if (qAbs(chosen - current) > smallestChange * current)
        m_pWidget->setFrameScale(chosen);
}
