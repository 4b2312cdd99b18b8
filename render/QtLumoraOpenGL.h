#pragma once

#include "render/LumoraView.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScopedPointer>

class QOpenGLFramebufferObject;
class QtGeometry;
class QtLumora;
class QtOpenGLShaderProgram;
class QtScaledFrame;

// The animation drawn by OpenGL: it passes the surface size and the
// animation's time to the particle shader and draws a square over the whole
// viewport. With the particle table, a first pass draws the particles' states
// into a small float texture with the shader's own functions, and the
// picture's pixels read them from there instead of working them out each.
class QtLumoraOpenGL : public QOpenGLWidget, public LumoraView, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    QtLumoraOpenGL(QtLumora *pLumora, bool bParticleTable);
    ~QtLumoraOpenGL() override;

    QWidget *widget() override;
    void setFrameScale(qreal scale) override;
    qreal frameScale() const override;
    QImage grabFrame() override;

signals:
    // At the end of initializeGL and of paintGL, with the context current.
    void initialized();
    void painted();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

    void setupProjection();

private:
    void loadPrograms();
    void drawParticleTable(float time);
    void cleanup();

    QtLumora *m_pLumora;
    bool m_bParticleTable;
    QScopedPointer<QtGeometry> m_pGeometry;
    QScopedPointer<QtOpenGLShaderProgram> m_pShaderProgram;
    QScopedPointer<QtOpenGLShaderProgram> m_pTableProgram;
    QScopedPointer<QOpenGLFramebufferObject> m_pTable;
    QScopedPointer<QtScaledFrame> m_pScaledFrame;
};
