#pragma once

#include "opengl/RendererTable.h"
#include "opengl/OpenGLDrawer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>

// A host for the renderers' drawers without a window: the frame for a time
// and the viewer's choices, of a part of the picture or all of it at a size, drawn by the OpenGL drawer into a framebuffer object
// of an offscreen context and read back, or by the processor.
class OffscreenFrame
{
public:
    explicit OffscreenFrame(Renderer renderer);
    ~OffscreenFrame();

    // Opaque RGB; a null image when no OpenGL context could be made.
    QImage draw(qint64 iMilliseconds, const PicturePart &part, const PictureChoices &choices = {});

private:
    bool makeCurrent();

    Renderer m_renderer;
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    OpenGLDrawer m_drawer;
    bool m_bInitialized;
};
