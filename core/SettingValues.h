#pragma once

#include "core/SettingsTable.h"

#include <QVariant>

#include <array>

// A value for every setting: its default until one is set. Values set are
// taken as Setting::accepted takes them.
class SettingValues
{
public:
    QVariant value(SettingKey key) const;
    bool toBool(SettingKey key) const;
    int toInt(SettingKey key) const;
    double toReal(SettingKey key) const;
    // Whether a value was set, even to the default.
    bool isSet(SettingKey key) const;

    // False, with *pProblem said, when raw had to be clamped or replaced.
    bool set(SettingKey key, const QVariant &raw, QString *pProblem = nullptr);

private:
    std::array<QVariant, SettingsTable::count> m_values;
};
