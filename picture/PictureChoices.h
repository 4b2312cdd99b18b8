#pragma once

#include "core/SettingsTable.h"
#include "picture/ParticleModel.h"

class SettingValues;

// What the viewer chose to see, in the settings' terms: every renderer draws
// the picture for them, by the constants they make of them. At their
// defaults (the settings table's) the picture is the classic one, to the
// pixel.
struct PictureChoices
{
    float speed = defaultOf(SettingKey::Speed);        // a factor of the animation's time
    int stars = int(defaultOf(SettingKey::Stars));
    int hue = int(defaultOf(SettingKey::Hue));          // degrees added to every hue
    float drift = defaultOf(SettingKey::Drift);        // a factor of how fast the colours turn
    float trail = defaultOf(SettingKey::Trail);        // a factor of every star's life time
    bool bSpanScreens = defaultOf(SettingKey::Monitors) != 0.f; // one picture over all screens

    static PictureChoices from(const SettingValues &values);

    // The picture's constants with the choices made.
    ModelConstants constants() const;

    bool operator==(const PictureChoices &other) const;
    bool operator!=(const PictureChoices &other) const { return !(*this == other); }

private:
    static constexpr float defaultOf(SettingKey key) { return float(SettingsTable::setting(key).defaultValue); }
};
