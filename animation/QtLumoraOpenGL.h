#pragma once

#include "animation/LumoraView.h"
#include "opengl/OpenGLDrawer.h"
#include "opengl/QtScaledFrame.h"

#include <QOpenGLWidget>

class AnimationSession;

// The OpenGL renderers' host in an animation widget: an OpenGL widget whose
// frames the drawer draws for the clock's time, at the frame scale.
class QtLumoraOpenGL : public QOpenGLWidget, public LumoraView
{
    Q_OBJECT

public:
    QtLumoraOpenGL(QWidget *pParent, AnimationSession *pSession, Renderer renderer);
    ~QtLumoraOpenGL() override;

    QWidget *widget() override;
    void setFrameScale(qreal scale) override;
    QImage grabFrame() override;

signals:
    // At the end of initializeGL and of paintGL, with the context current.
    void initialized();
    void painted();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    QSize devicePixels() const;
    void cleanup();

    AnimationSession *m_pSession;
    qreal m_fScale;
    OpenGLDrawer m_drawer;
    QtScaledFrame m_scaledFrame;
};
