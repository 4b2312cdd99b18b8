/*
 * Carries the viewer's settings to the renderers: from() reads them, and constants() applies them
 * to a fresh set of model constants.
 */
#include "picture/PictureChoices.h"

#include "core/SettingValues.h"

#include <tuple>

PictureChoices PictureChoices::from(const SettingValues &values)
{
    PictureChoices choices;
    choices.speed = float(values.toReal(SettingKey::Speed));
    choices.stars = values.toInt(SettingKey::Stars);
    choices.hue = values.toInt(SettingKey::Hue);
    choices.drift = float(values.toReal(SettingKey::Drift));
    choices.trail = float(values.toReal(SettingKey::Trail));
    choices.bSpanScreens = values.toInt(SettingKey::Monitors) == 1;
    return choices;
}

ModelConstants PictureChoices::constants() const
{
    ModelConstants constants;
    constants.particleEnd = constants.firstParticle + stars;
    constants.timeFactor = speed;
    // Degrees become turns, the unit of hueWheel(): 90 gives 0.25.
    constants.hueShift = float(hue) / 360.f;
    // Scales the default speed, so a drift of 1 keeps it and 0 stops the turning.
    constants.hueTimeFactor *= drift;
    constants.lifeTimeFactor = trail;
    return constants;
}

// A new field belongs in both ties, or a change of it goes unnoticed.
bool PictureChoices::operator==(const PictureChoices &other) const
{
    return std::tie(speed, stars, hue, drift, trail, bSpanScreens)
        == std::tie(other.speed, other.stars, other.hue, other.drift, other.trail, other.bSpanScreens);
}
