#pragma once

#include "windows/ScreenWindows.h"

#include <QString>

#include <functional>

class QScreen;
class QtLumora;
class QWidget;

// The animation on the background layer of every Wayland output, or only of
// the one named, as outputs come and go: an output that appears gets a
// window, an output that goes takes its window along, and one that comes
// back gets a new window.
class LayerWindows
{
public:
    using SetUp = std::function<void(QtLumora *)>;

    // output: the name of the one output to cover; empty: every output.
    // setUp is applied to every window before it is first shown.
    LayerWindows(const QString &output, SetUp setUp);

    // Covers the outputs there are; false if none of them is to be covered.
    bool coverPresentOutputs();

private:
    QWidget *makeWindow(QScreen *pScreen) const;

    QString m_sOutput;
    SetUp m_setUp;
    ScreenWindows m_windows;
};
