/*
 * Keeps one QVariant per setting, indexed by its key. An invalid one means never set, and reading
 * it falls back to the default in the table.
 */
#include "core/SettingValues.h"

QVariant SettingValues::value(SettingKey key) const
{
    const QVariant &set = m_values[std::size_t(key)];
    return set.isValid() ? set : SettingsTable::setting(key).defaultVariant();
}

bool SettingValues::toBool(SettingKey key) const
{
    return value(key).toBool();
}

int SettingValues::toInt(SettingKey key) const
{
    return value(key).toInt();
}

double SettingValues::toReal(SettingKey key) const
{
    return value(key).toDouble();
}

bool SettingValues::isSet(SettingKey key) const
{
    return m_values[std::size_t(key)].isValid();
}

bool SettingValues::set(SettingKey key, const QVariant &raw, QString *pProblem)
{
    QString problem;
    // Stored even when there is a problem, since accepted() then returns the clamped or default
    // value. After false the setting is still usable, and isSet() is true.
    m_values[std::size_t(key)] = SettingsTable::setting(key).accepted(raw, &problem);
    if (pProblem)
        *pProblem = problem;
    return problem.isEmpty();
}
