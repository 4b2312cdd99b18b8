/*
 * Applies one copied set of settings to each window it is given, so main can pass a copy of the
 * object into the layer shell's callback.
 */
#include "app/HackWiring.h"

#include "app/HackFrameReport.h"
#include "app/HackOptions.h"
#include "animation/QtLumora.h"
#include "framerate/QtFrameRateOverlay.h"
#include "opengl/RendererChoice.h"

HackWiring::HackWiring(const HackOptions &options)
    : m_settings(options.settings)
{
}

void HackWiring::wire(QtLumora *pWindow) const
{
    // Asks whether a scale was given, not what it is: an explicit 1 equals the default, yet fixes
    // the scale.
    const bool automaticScale = !m_settings.isSet(SettingKey::Scale);
    // Microseconds to milliseconds, rounded up: 25000 gives 25, 1 gives 1 rather than 0, and 0
    // stays 0.
    pWindow->setFrameInterval((m_settings.toInt(SettingKey::Delay) + 999) / 1000);
    pWindow->setBatterySaver(m_settings.toBool(SettingKey::BatterySaver));
    pWindow->session().setChoices(PictureChoices::from(m_settings));
    if (automaticScale)
        pWindow->followFrameTime();
    else
        pWindow->setFrameScale(m_settings.toReal(SettingKey::Scale));
    if (m_settings.toBool(SettingKey::ShowFrameRate)) {
        new QtFrameRateOverlay(pWindow, RendererChoice::description(), automaticScale);
        new HackFrameReport(pWindow, automaticScale);
    }
}
