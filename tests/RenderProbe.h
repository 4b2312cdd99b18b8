#pragma once

#include <QDateTime>
#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRect>
#include <QVector2D>
#include <QVector>

// An animation widget (or one derived from it) that records, after each of
// its own GL callbacks, what it handed to OpenGL: the uniforms of the bound
// program, the viewport and the fixed-function matrices; and when it painted.
template <class Widget>
class RenderProbe : public Widget
{
public:
    using Widget::Widget;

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

protected:
    void initializeGL() override
    {
        Widget::initializeGL();
        ++m_iInitializations;
    }

    void paintGL() override
    {
        Widget::paintGL();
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

private:
    static QMatrix4x4 matrix(GLenum which)
    {
        GLfloat values[16];
        glGetFloatv(which, values);
        return QMatrix4x4(values).transposed();
    }
};
