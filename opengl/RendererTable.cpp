/*
 * Holds the table of renderers and answers questions about it. entries builds the table on its
 * first call, and the other methods search it by enum value, by name or for the capabilities a row
 * needs. The order of the rows matters: RendererChoice::fallBack walks down them, so a row's place
 * decides what can replace it.
 */
#include "opengl/RendererTable.h"

#include <QStringList>

#include <algorithm>

namespace {

using Capabilities = OpenGLRenderer::Capabilities;

} // namespace

const std::vector<RendererTable::Entry> &RendererTable::entries()
{
    // The tiles draw their grid with multisampling off (OpenGLDrawer), so
    // samples would hold four copies of each pixel: only the cost of filling
    // and resolving them, four times the pixels, every frame.
    static const std::vector<Entry> table{
        {Renderer::Tiles, "tiles", "each pixel adds up the stars that light it, the rest from a grid",
         {&Capabilities::bOpenGL2, &Capabilities::bFloatTextures, &Capabilities::bVertexTextures},
         "OpenGL 2.0 with shaders, buffers, framebuffer objects, float textures and texture reads in vertex shaders",
         true, 0},
        {Renderer::Table, "table", "the shader's picture, the particles worked out once per frame",
         {&Capabilities::bOpenGL2, &Capabilities::bFloatTextures},
         "OpenGL 2.0 with shaders, buffers, framebuffer objects and float textures", true, 4},
        {Renderer::Shader, "shader", "the particle shader works out every pixel", {&Capabilities::bOpenGL2},
         "OpenGL 2.0 with shaders, buffers and framebuffer objects", true, 4},
        {Renderer::Cpu, "cpu", "the tiles' way on the processor, without OpenGL", {}, "", false, 0},
    };
    return table;
}

const RendererTable::Entry &RendererTable::of(Renderer renderer)
{
    const std::vector<Entry> &table = entries();
    // The result is used without a test for the table's end, so every value of Renderer must have
    // a row in entries.
    return *std::find_if(table.begin(), table.end(), [renderer](const Entry &entry) { return entry.renderer == renderer; });
}

QString RendererTable::name(Renderer renderer)
{
    return QString::fromLatin1(of(renderer).name);
}

// Writes renderer only on a match, so a caller can pass its default in it. The comparison is
// exact: "Tiles" does not match "tiles".
bool RendererTable::fromName(const QString &text, Renderer &renderer)
{
    for (const Entry &entry : entries()) {
        if (text == QLatin1String(entry.name)) {
            renderer = entry.renderer;
            return true;
        }
    }
    return false;
}

QString RendererTable::names()
{
    QStringList all;
    for (const Entry &entry : entries())
        all << QString::fromLatin1(entry.name);
    // Taken off to be joined with "or" instead of a comma; this needs at least one row.
    const QString last = all.takeLast();
    return all.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

bool RendererTable::canRun(Renderer renderer, const OpenGLRenderer::Capabilities &openGL)
{
    const std::vector<bool Capabilities::*> &needs = of(renderer).needs;
    // An empty list of needs passes, so cpu can run whatever the capabilities are.
    return std::all_of(needs.begin(), needs.end(), [&openGL](bool Capabilities::*need) { return openGL.*need; });
}
