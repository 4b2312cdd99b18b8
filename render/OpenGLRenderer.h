#pragma once

#include <QString>

namespace OpenGLRenderer {

// The name of the OpenGL renderer that a new context gets (GL_RENDERER),
// read from a short-lived context; empty when no context can be made.
QString name();

} // namespace OpenGLRenderer
