#pragma once

#include <QObject>
#include <QScopedPointer>

// Keeps Qt's screens in step with the monitors for as long as it lives, so
// that QGuiApplication's screenAdded and screenRemoved come for every
// monitor plugged in or out. Qt's X11 and Wayland platforms hear of every
// change by themselves. On Windows Qt 5 reads the monitors anew only on a
// WM_DISPLAYCHANGE whose colour depth or primary resolution differs from
// the last one's (a second monitor plugged in leaves both as they were), and
// Wine sends none at all when an output goes on or off: there the watch
// reads the monitors itself once a second and, when they changed, has Qt
// read them anew.
class MonitorWatch : public QObject
{
public:
    explicit MonitorWatch(QObject *pParent = nullptr);
    ~MonitorWatch() override;

private:
    struct Private;
    QScopedPointer<Private> d;
};
