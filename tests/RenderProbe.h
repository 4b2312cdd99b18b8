/*
 * Reads OpenGL's state back after each paint, so a test sees what the context holds. The
 * constructor ties the view's signals to the probe: one counts initializations, the other runs
 * recordPaint(), which overwrites the public fields with the latest frame's values and collects
 * the times. Until the first paint those fields keep their starting values.
 */
#pragma once

#include "animation/QtLumoraOpenGL.h"

#include <QDateTime>
#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRect>
#include <QVector2D>
#include <QVector>

#include <utility>

// The OpenGL widget that draws an animation widget's picture.
inline QOpenGLWidget *openGLView(const QtLumora &widget)
{
    return qobject_cast<QOpenGLWidget *>(widget.view());
}

// An animation widget (or one derived from it) that records, after each of
// its OpenGL view's GL callbacks, what it handed to OpenGL: the uniforms of
// the bound program, the viewport and the fixed-function matrices; and when
// it painted.
template <class Widget>
class RenderProbe : public Widget
{
public:
    template <class... Arguments>
    explicit RenderProbe(Arguments &&...arguments)
        : Widget(std::forward<Arguments>(arguments)...)
    {
        // The cast needs a view that the base class's constructor has already made; signals sent
        // before this point are not counted.
        auto *pView = qobject_cast<QtLumoraOpenGL *>(this->view());
        QObject::connect(pView, &QtLumoraOpenGL::initialized, this, [this] { ++m_iInitializations; });
        QObject::connect(pView, &QtLumoraOpenGL::painted, this, [this] { recordPaint(); });
    }

    int m_iInitializations = 0;
    int m_iPaints = 0;
    qint64 m_iPaintedAt = 0;
    bool m_bProgramBound = false;
    GLuint m_iProgram = 0;
    GLuint m_iVertexBuffer = 0;
    float m_fTime = -1.f;
    QVector<float> m_times;
    QVector2D m_resolution;
    QRect m_viewport;
    QMatrix4x4 m_projection;
    QMatrix4x4 m_modelView;

private:
    void recordPaint()
    {
        ++m_iPaints;
        m_iPaintedAt = QDateTime::currentMSecsSinceEpoch();
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLint program = 0;
        gl->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        m_bProgramBound = program != 0;
        m_iProgram = GLuint(program);
        GLint vertexBuffer = 0;
        gl->glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &vertexBuffer);
        m_iVertexBuffer = GLuint(vertexBuffer);
        // Uniforms belong to a program: without one bound, m_fTime and m_resolution keep the last
        // values read and m_times gains no entry, so it can be shorter than m_iPaints.
        if (m_bProgramBound) {
            gl->glGetUniformfv(GLuint(program), gl->glGetUniformLocation(GLuint(program), "iTime"), &m_fTime);
            m_times.append(m_fTime);
            GLfloat resolution[2] = {0.f, 0.f};
            gl->glGetUniformfv(GLuint(program), gl->glGetUniformLocation(GLuint(program), "iResolution"), resolution);
            m_resolution = QVector2D(resolution[0], resolution[1]);
        }
        GLint viewport[4] = {0, 0, 0, 0};
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        m_viewport = QRect(viewport[0], viewport[1], viewport[2], viewport[3]);
        m_projection = matrix(GL_PROJECTION_MATRIX);
        m_modelView = matrix(GL_MODELVIEW_MATRIX);
    }

    static QMatrix4x4 matrix(GLenum which)
    {
        // OpenGL fills the array column by column while QMatrix4x4 reads it row by row: the x
        // translation, values[12], lands in row 3, column 0, and transposing brings it to row 0,
        // column 3.
        GLfloat values[16];
        glGetFloatv(which, values);
        return QMatrix4x4(values).transposed();
    }
};
