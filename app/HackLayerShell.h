#pragma once

#include "windows/LayerWindows.h"

#include <QString>

#include <memory>

struct HackOptions;

// The hack on the background layer of Wayland outputs (--layer-shell). Each
// step that fails says why on standard error, with the program's name.
class HackLayerShell
{
public:
    // Before the application object exists: false when this session cannot
    // have layer surfaces.
    static bool prepare(const QString &programPath);

    HackLayerShell(const HackOptions &options, const QString &programPath);

    // With the application object: a window, set up by setUp, on every
    // output named (by the options, else by $SWAYLOCK_PLUGIN_OUTPUT_NAME, else
    // every output), as outputs come and go; false when the compositor lacks
    // the layer shell.
    bool start(const LayerWindows::SetUp &setUp);

private:
    QString m_sProgramPath;
    QString m_sOutput;
    std::unique_ptr<LayerWindows> m_pWindows;
};
