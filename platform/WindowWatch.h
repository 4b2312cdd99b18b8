#pragma once

#include <QObject>
#include <QScopedPointer>
#include <qwindowdefs.h>

// Whether the program's windows can be seen: mapped with all their
// ancestors, not wholly covered by other windows, on a monitor that is on.
// One watch serves the whole process. It learns about the windows from the
// display's events as they come; what the display tells nobody unasked (the
// monitor's power state) it asks at most once a second, and only while some
// window would otherwise be seen. Where the display tells nothing of the
// kind (Wayland, Windows) every window counts as seen.
class WindowWatch : public QObject
{
    Q_OBJECT

public:
    static WindowWatch *instance();
    ~WindowWatch() override;

    // Starts watching the top-level window; watching it again changes nothing.
    void watch(WId window);

    // A window that is not watched counts as seen.
    bool isSeen(WId window) const;

signals:
    // Some window's answer of isSeen may have changed.
    void changed();

private:
    WindowWatch();

    struct Private;
    QScopedPointer<Private> d;
};
