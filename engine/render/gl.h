#pragma once
// OpenGL 3.3 core declarations for the renderer's own sources. Only engine/render and the
// desktop and offscreen backends include this; game code never sees GL.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <string>

namespace engine::gl {

// Compiles and links a program; 0 (and one log line) on failure.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// The GL_* error that happened since the last call, as text; empty when there was none.
std::string TakeError();

}  // namespace engine::gl
