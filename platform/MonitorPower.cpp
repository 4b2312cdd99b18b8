/*
 * Counts the monitor as off only when a report exists, saving is enabled and the level is not On.
 */
#include "platform/MonitorPower.h"

MonitorPower MonitorPower::reported(bool bSavingEnabled, Level level)
{
    MonitorPower power;
    power.m_bReported = true;
    power.m_bSavingEnabled = bSavingEnabled;
    power.m_level = level;
    return power;
}

bool MonitorPower::isOn() const
{
    return !m_bReported || !m_bSavingEnabled || m_level == Level::On;
}
