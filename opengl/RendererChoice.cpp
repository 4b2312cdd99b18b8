/*
 * Settles which renderer the process draws with and keeps the answer in chosen. choose takes the
 * wanted renderer from a name or the program's preference, lets fallBack walk down the table to
 * one that can run, and records it with its description. The getters read that record, or work out
 * the shader's fallback on each call without recording it.
 */
#include "opengl/RendererChoice.h"

#include "core/LogFile.h"
#include "core/ProgramMessage.h"
#include "opengl/OpenGLRenderer.h"

#include <QThread>

#include <algorithm>
#include <optional>

namespace {

struct Choice
{
    Renderer renderer;
    QString sDescription;
    bool bSoftware;
};

// Empty until choose has decided; once set, it is not replaced.
std::optional<Choice> chosen;

// What a context offers does not change while the process runs: probed once.
const OpenGLRenderer::Capabilities &probed()
{
    static const OpenGLRenderer::Capabilities capabilities = OpenGLRenderer::probe();
    return capabilities;
}

QString describe(const OpenGLRenderer::Capabilities &openGL)
{
    if (!openGL.bContextMade)
        return QStringLiteral("no OpenGL context could be made");
    return QStringLiteral("OpenGL %1, renderer %2").arg(openGL.sVersion, openGL.sRenderer);
}

Choice choiceOf(Renderer renderer, const OpenGLRenderer::Capabilities &openGL)
{
    // A processor renderer is described without looking at openGL, so choose may pass capabilities
    // that were not probed.
    if (!RendererTable::of(renderer).bOpenGL)
        return {renderer, QStringLiteral("%1 on %2 threads").arg(RendererTable::name(renderer)).arg(QThread::idealThreadCount()), true};
    return {renderer, QStringLiteral("%1 on %2").arg(RendererTable::name(renderer), openGL.sRenderer), openGL.bSoftware};
}

// The choice that a process which has not chosen draws with; not kept.
Choice unchosen()
{
    // Starting from Shader leaves out tiles and table, which stand above it, so the answer is
    // shader or cpu.
    return choiceOf(RendererChoice::fallBack(Renderer::Shader, probed()).renderer, probed());
}

} // namespace

RendererChoice::Fallback RendererChoice::fallBack(Renderer wanted, const OpenGLRenderer::Capabilities &openGL)
{
    const std::vector<RendererTable::Entry> &table = RendererTable::entries();
    auto entry = std::find_if(table.begin(), table.end(),
                              [wanted](const RendererTable::Entry &candidate) { return candidate.renderer == wanted; });
    Fallback fallback{wanted, {}};
    // Starts at the wanted renderer's own row; the rows above are not tried. With bOpenGL2 as the
    // only capability, Tiles falls past Table to Shader. The walk ends at cpu at the latest, since
    // it needs nothing.
    for (; entry != table.end(); ++entry) {
        fallback.renderer = entry->renderer;
        if (RendererTable::canRun(entry->renderer, openGL))
            break;
        fallback.skipped << QStringLiteral("%1 cannot run here (it needs %2)")
                                .arg(QString::fromLatin1(entry->name), QString::fromLatin1(entry->needsText));
    }
    return fallback;
}

Renderer RendererChoice::choose(Renderer preferred, const QString &requested)
{
    if (chosen)
        return chosen->renderer;
    Renderer wanted = preferred;
    QString why = QStringLiteral("the program's choice");
    // Trimming comes after the choice of source: a requested name of blanks alone does not fall
    // back on the environment variable, and leaves preferred in place.
    const QString asked = (requested.isEmpty() ? qEnvironmentVariable("LUMORA_RENDERER") : requested).trimmed();
    // An unknown name leaves wanted untouched, so the message below can name the preferred
    // renderer and the program goes on with it.
    if (!asked.isEmpty() && RendererTable::fromName(asked, wanted))
        why = QStringLiteral("asked for");
    else if (!asked.isEmpty())
        ProgramMessage::say(QStringLiteral("unknown renderer \"%1\" (%2): using %3")
                                .arg(asked, RendererTable::names(), RendererTable::name(wanted)));

    // The processor needs no OpenGL, and makes no OpenGL call at all.
    const bool bProbed = !RendererTable::of(wanted).needs.empty();
    const OpenGLRenderer::Capabilities openGL = bProbed ? probed() : OpenGLRenderer::Capabilities();
    const Fallback fallback = fallBack(wanted, openGL);
    const QString name = RendererTable::name(fallback.renderer);
    if (!fallback.skipped.isEmpty()) {
        // The heading then gives the reasons for passing renderers over instead of where the wish
        // came from.
        why = fallback.skipped.join(QStringLiteral("; "));
        ProgramMessage::say(QStringLiteral("renderer %1: using %2").arg(why, name));
    }
    chosen = choiceOf(fallback.renderer, openGL);
    const QString openGLText = bProbed ? describe(openGL) : QStringLiteral("OpenGL not probed");
    LogFile::setHeading(QStringLiteral("renderer %1: %2; %3\n").arg(name, why, openGLText).toUtf8());
    return fallback.renderer;
}

Renderer RendererChoice::current()
{
    return chosen ? chosen->renderer : unchosen().renderer;
}

QString RendererChoice::description()
{
    return chosen ? chosen->sDescription : unchosen().sDescription;
}

bool RendererChoice::isSoftware()
{
    return chosen ? chosen->bSoftware : unchosen().bSoftware;
}
