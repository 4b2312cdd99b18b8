/*
 * Creates the shared source on first use, or again once it has been deleted, and signals only real
 * changes of state.
 */
#include "platform/PowerSource.h"

#include <QCoreApplication>
#include <QPointer>

PowerSource *PowerSource::instance()
{
    static QPointer<PowerSource> pSource;
    if (!pSource)
        pSource = new PowerSource;
    return pSource;
}

void PowerSource::setOnBattery(bool bOnBattery)
{
    if (bOnBattery == m_bOnBattery)
        return;
    m_bOnBattery = bOnBattery;
    emit changed();
}
