#pragma once

// The monitor's power state as the display reports it (the DPMS extension's
// levels), and whether a picture drawn on it can be seen. A display that
// cannot tell, or whose power saving is switched off, counts as on: a
// picture is drawn rather than lost.
class MonitorPower
{
public:
    // The DPMS extension's levels, in its order.
    enum class Level { On, Standby, Suspend, Off };

    // Nothing reported.
    MonitorPower() = default;
    static MonitorPower reported(bool bSavingEnabled, Level level);

    bool isOn() const;

private:
    bool m_bReported = false;
    bool m_bSavingEnabled = false;
    Level m_level = Level::On;
};
