#include "app/HackWiring.h"

#include "app/HackFrameReport.h"
#include "app/HackOptions.h"
#include "animation/QtLumora.h"
#include "framerate/QtAutoFrameScale.h"
#include "framerate/QtFrameMeter.h"
#include "framerate/QtFrameRateOverlay.h"
#include "opengl/RendererChoice.h"

HackWiring::HackWiring(const HackOptions &options)
    : m_iFrameIntervalMs((options.delayMicroseconds + 999) / 1000)
    , m_bBatterySaver(options.batterySaver)
    , m_scale(options.scale)
    , m_bShowFrameRate(options.showFrameRate)
{
}

void HackWiring::wire(QtLumora *pWindow) const
{
    pWindow->setFrameInterval(m_iFrameIntervalMs);
    pWindow->setBatterySaver(m_bBatterySaver);
    if (m_scale)
        pWindow->setFrameScale(*m_scale);
    if (m_scale && !m_bShowFrameRate)
        return;
    auto *pMeter = new QtFrameMeter(pWindow);
    if (!m_scale)
        new QtAutoFrameScale(pWindow, pMeter, RendererChoice::isSoftware());
    if (m_bShowFrameRate) {
        new QtFrameRateOverlay(pWindow, pMeter, RendererChoice::description(), !m_scale);
        new HackFrameReport(pWindow, pMeter, !m_scale);
    }
}
