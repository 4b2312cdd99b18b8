#pragma once

#include <QObject>

// Whether the machine runs on battery power. One source serves the whole
// process and follows the power supply's changes as the system reports
// them. Where the system tells nothing, the machine counts as on mains.
class PowerSource : public QObject
{
    Q_OBJECT

public:
    static PowerSource *instance();

    bool isOnBattery() const { return m_bOnBattery; }

signals:
    void changed();

private:
    PowerSource();
    void setOnBattery(bool bOnBattery);

    bool m_bOnBattery;
};
