#pragma once
// OpenGL 3.3 core declarations for the renderer's own sources (OpenGL ES 3.0, that is WebGL 2,
// in the web build). Only engine/render and the platform backends include this; game code never
// sees GL.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace engine::gl {

// Compiles and links a program; 0 (and one log line) on failure. Sources are written for
// "#version 330 core"; on WebGL 2 that first line becomes GLSL ES 3.00 with its precisions.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// The source as this GL compiles it (the version line swapped on WebGL 2).
std::string ShaderSourceForThisGl(const char* source);
// The GL_* error that happened since the last call, as text; empty when there was none.
std::string TakeError();

#ifdef __EMSCRIPTEN__
// WebGL 2 has no base-vertex draws: attribute 0 is pointed `baseVertex` vertices further into
// its buffer for the draw, then put back.
void DrawElementsInstancedBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                     GLsizei instances, GLint baseVertex);
#endif

}  // namespace engine::gl

#ifdef __EMSCRIPTEN__
#define glDrawElementsInstancedBaseVertex ::engine::gl::DrawElementsInstancedBaseVertex
#endif
