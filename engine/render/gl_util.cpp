#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine::gl {

std::string ShaderSourceForThisGl(const char* source) {
#ifdef __EMSCRIPTEN__
  static constexpr const char kDesktop[] = "#version 330 core";
  // Only a source that begins with exactly this text is rewritten; a leading blank line or comment
  // leaves it as it is. The - 1 leaves out the terminating NUL.
  if (std::strncmp(source, kDesktop, sizeof kDesktop - 1) == 0)
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;") +
           (source + sizeof kDesktop - 1);
#endif
  return source;
}

#ifdef __EMSCRIPTEN__
void DrawElementsInstancedBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                     GLsizei instances, GLint baseVertex) {
  if (baseVertex == 0) {
    glDrawElementsInstanced(mode, count, type, indices, instances);
    return;
  }
  GLint buffer = 0, size = 4, kind = GL_FLOAT, normalized = 0, stride = 0, bound = 0;
  void* pointer = nullptr;
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_TYPE, &kind);
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
  glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
  glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  const GLint component = kind == GL_FLOAT || kind == GL_INT || kind == GL_UNSIGNED_INT ? 4
                          : kind == GL_SHORT || kind == GL_UNSIGNED_SHORT || kind == GL_HALF_FLOAT ? 2
                                                                                                 : 1;
  // Stride 0 means tightly packed, so the step is worked out: three floats give 12 bytes, and
  // baseVertex 100 then moves the pointer on by 1200.
  const GLint step = stride ? stride : size * component;
  const uintptr_t base = reinterpret_cast<uintptr_t>(pointer);
  // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER, so the attribute's
  // own buffer must stay bound until its pointer is put back below.
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
  glVertexAttribPointer(0, size, kind, normalized, stride,
                        reinterpret_cast<const void*>(base + static_cast<uintptr_t>(baseVertex) * step));
  glDrawElementsInstanced(mode, count, type, indices, instances);
  glVertexAttribPointer(0, size, kind, normalized, stride, pointer);
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(bound));
}
#endif

namespace {
GLuint Compile(const char* name, GLenum kind, const char* source) {
  const std::string text = ShaderSourceForThisGl(source);
  const char* src = text.c_str();
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
    Log(std::string("render: shader '") + name + "' does not compile: " + buf);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLuint BuildProgram(const char* name, const char* vs, const char* fs) {
  GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
  // Checked only after both compiles, so one run logs the errors of both shaders.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048];
    glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
    Log(std::string("render: program '") + name + "' does not link: " + buf);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

std::string TakeError() {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return {};
  std::string s = "GL error 0x" + std::to_string(e);
  // GL can hold several error flags; clearing the rest keeps them out of the next call's answer.
  while (glGetError() != GL_NO_ERROR) {
  }
  return s;
}

}  // namespace engine::gl
