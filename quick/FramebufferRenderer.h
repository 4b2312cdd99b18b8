#pragma once

#include "opengl/OpenGLDrawer.h"

#include <QObject>
#include <QOpenGLTextureBlitter>
#include <QQuickFramebufferObject>
#include <QScopedPointer>

class QOpenGLTexture;

// Draws an item's frames (FrameSource) into its framebuffer object on the scene
// graph's thread, with the OpenGL drawer of the renderer the process chose.
// When that drawer cannot be made (a shader the context does not build), the
// processor draws the frames and they are copied into the framebuffer.
class FramebufferRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit FramebufferRenderer(::Renderer renderer);
    ~FramebufferRenderer() override;

protected:
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *pItem) override;
    void render() override;

private:
    void initialize();
    void drawOnProcessor();

    // The parent of the drawer's square and programs.
    QObject m_owner;
    OpenGLDrawer m_drawer;
    bool m_bInitialized;
    bool m_bOpenGLFailed;
    bool m_bFailureTold;
    QOpenGLTextureBlitter m_blitter;
    QScopedPointer<QOpenGLTexture> m_pProcessorFrame;
    qint64 m_iMilliseconds;
    QSize m_pixels;
    PictureChoices m_choices;
    PicturePart m_part;
};
