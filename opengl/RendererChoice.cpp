#include "opengl/RendererChoice.h"

#include "core/LogFile.h"
#include "core/ProgramMessage.h"
#include "opengl/OpenGLRenderer.h"

#include <QThread>

#include <optional>

namespace {

std::optional<Renderer> chosen;
QString chosenDescription;
bool bChosenIsSoftware = false;

QString describe(const OpenGLRenderer::Capabilities &openGL)
{
    if (!openGL.bContextMade)
        return QStringLiteral("no OpenGL context could be made");
    return QStringLiteral("OpenGL %1, renderer %2").arg(openGL.sVersion, openGL.sRenderer);
}

// What the renderer lacks here; empty when it can run.
QString lack(Renderer renderer, const OpenGLRenderer::Capabilities &openGL)
{
    if (RendererTable::canRun(renderer, openGL))
        return QString();
    return QStringLiteral("it needs ") + QString::fromLatin1(RendererTable::of(renderer).needsText);
}

QString processorDescription()
{
    return QStringLiteral("cpu on %1 threads").arg(QThread::idealThreadCount());
}

} // namespace

Renderer RendererChoice::choose(Renderer preferred, const QString &requested)
{
    return choose(preferred, requested, true);
}

Renderer RendererChoice::choose(Renderer preferred, const QString &requested, bool bLogged)
{
    if (chosen)
        return *chosen;
    Renderer wanted = preferred;
    QString why = QStringLiteral("the program's choice");
    const QString asked = (requested.isEmpty() ? qEnvironmentVariable("LUMORA_RENDERER") : requested).trimmed();
    if (!asked.isEmpty() && RendererTable::fromName(asked, wanted))
        why = QStringLiteral("asked for");
    else if (!asked.isEmpty())
        ProgramMessage::say(QStringLiteral("unknown renderer \"%1\" (%2): using %3").arg(asked, RendererTable::names(), RendererTable::name(wanted)));

    // The processor needs no OpenGL, and makes no OpenGL call at all.
    OpenGLRenderer::Capabilities openGL;
    if (wanted != Renderer::Cpu)
        openGL = OpenGLRenderer::probe();
    const QString lacking = lack(wanted, openGL);
    if (!lacking.isEmpty()) {
        why = QStringLiteral("%1 cannot run: %2").arg(RendererTable::name(wanted), lacking);
        ProgramMessage::say(QStringLiteral("renderer %1 (%2); using cpu").arg(why, describe(openGL)));
        wanted = Renderer::Cpu;
    }
    chosen = wanted;
    bChosenIsSoftware = wanted == Renderer::Cpu || openGL.bSoftware;
    chosenDescription = wanted == Renderer::Cpu ? processorDescription()
                                                : QStringLiteral("%1 on %2").arg(RendererTable::name(wanted), openGL.sRenderer);
    const QString openGLText = openGL.bContextMade ? describe(openGL) : QStringLiteral("OpenGL not probed");
    if (bLogged)
        LogFile::setHeading(QStringLiteral("renderer %1: %2; %3\n").arg(RendererTable::name(wanted), why, openGLText).toUtf8());
    return wanted;
}

Renderer RendererChoice::current()
{
    return choose(Renderer::Shader, QString(), false);
}

QString RendererChoice::description()
{
    current();
    return chosenDescription;
}

bool RendererChoice::isSoftware()
{
    current();
    return bChosenIsSoftware;
}
