#include "platform/MonitorWatch.h"

// Qt's xcb platform follows RandR's events, its Wayland platform the
// compositor's outputs: nothing to add.

struct MonitorWatch::Private
{
};

MonitorWatch::MonitorWatch(QObject *pParent)
    : QObject(pParent)
{
    setObjectName(QStringLiteral("MonitorWatch"));
}

MonitorWatch::~MonitorWatch() = default;
