#include "app/HackLayerShell.h"

#include "app/HackOptions.h"
#include "core/ProgramMessage.h"
#include "platform/LayerShell.h"

#include <QGuiApplication>

namespace {

// missing: what the session or the compositor lacks, said if anything.
bool nothingLacking(const QString &missing, const QString &programPath)
{
    if (!missing.isEmpty())
        ProgramMessage::say(programPath, QStringLiteral("--layer-shell: %1").arg(missing));
    return missing.isEmpty();
}

} // namespace

bool HackLayerShell::prepare(const QString &programPath)
{
    return nothingLacking(LayerShell::prepare(), programPath);
}

HackLayerShell::HackLayerShell(const HackOptions &options, const QString &programPath)
    : m_sProgramPath(programPath)
    , m_sOutput(options.output.isEmpty() ? qEnvironmentVariable("SWAYLOCK_PLUGIN_OUTPUT_NAME") : options.output)
{
}

bool HackLayerShell::start(const LayerWindows::SetUp &setUp)
{
    if (!nothingLacking(LayerShell::compositorLacks(), m_sProgramPath))
        return false;
    // Like a wallpaper, the hack waits for outputs while there is none (a
    // monitor that leaves when it sleeps comes back when it wakes).
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_pWindows = std::make_unique<LayerWindows>(m_sOutput, setUp);
    if (!m_pWindows->coverPresentOutputs() && !m_sOutput.isEmpty())
        ProgramMessage::say(m_sProgramPath, QStringLiteral("--layer-shell: no Wayland output named %1 yet; waiting for it")
                                                .arg(m_sOutput));
    return true;
}
