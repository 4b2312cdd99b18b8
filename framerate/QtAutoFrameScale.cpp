/*
 * Adjusts a widget's frame scale from its measured frame times. A measurement runs adjust, which
 * asks FrameScale for a new scale and applies it only if it differs enough. A list of the live
 * objects tells how many visible widgets share the frame interval.
 */
#include "framerate/QtAutoFrameScale.h"

#include "animation/QtLumora.h"
#include "framerate/QtFrameMeter.h"

#include <QList>
#include <QtMath>
#include <utility>

namespace {

// Smaller changes are the noise of the measurement; following them would
// resize the framebuffer for nothing.
const double smallestChange = 0.05;

// The constructor adds and the destructor removes, since shownWidgets follows these pointers. No
// lock guards the list, so it must stay on one thread.
QList<QtAutoFrameScale *> allScales;

} // namespace

QtAutoFrameScale::QtAutoFrameScale(QtLumora *pWidget, QtFrameMeter *pMeter, bool bSoftware)
    : QObject(pWidget)
    , m_pWidget(pWidget)
    , m_bSoftware(bSoftware)
{
    setObjectName(QStringLiteral("QtAutoFrameScale"));
    m_pWidget->setFrameScale(bSoftware ? FrameScale::minimum : FrameScale::maximum);
    connect(pMeter, &QtFrameMeter::measured, this,
            [this](double, double millisecondsPerFrame) { adjust(millisecondsPerFrame); });
    allScales.append(this);
}

QtAutoFrameScale::~QtAutoFrameScale()
{
    allScales.removeOne(this);
}

void QtAutoFrameScale::followOnSoftwareOpenGL(QtLumora *pWidget)
{
    // The widget is the new object's parent and deletes it.
    if (RendererChoice::isSoftware())
        new QtAutoFrameScale(pWidget, new QtFrameMeter(pWidget), true);
}

int QtAutoFrameScale::shownWidgets()
{
    int shown = 0;
    for (const QtAutoFrameScale *pScale : std::as_const(allScales))
        shown += pScale->m_pWidget->isVisible() ? 1 : 0;
    return shown;
}

void QtAutoFrameScale::adjust(double millisecondsPerFrame)
{
    m_scale.setSurfaceSize(m_pWidget->size());
    const double current = m_pWidget->frameScale();
    const double chosen =
        m_scale.choose(m_bSoftware, millisecondsPerFrame, current, m_pWidget->frameInterval(), shownWidgets());
    // The threshold is relative: at a scale of 0.5 it is 0.025, so 0.52 is ignored and 0.53 is
    // applied.
    if (qAbs(chosen - current) > smallestChange * current)
        m_pWidget->setFrameScale(chosen);
}
