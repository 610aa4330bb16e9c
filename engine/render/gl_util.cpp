/*
 * Turns shader source into linked GL programs and GL's error flags into text. BuildProgram sends
 * both stages through Compile, and returns 0 once anything fails, after deleting the objects it
 * had made. A GL context must be current on the calling thread.
 */
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine::gl {
namespace {
GLuint Compile(const char* name, GLenum kind, const char* src) {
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
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // A shader marked for deletion lives on while it is attached, so the program keeps its stages
  // and they go when it does.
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
  // GL can hold more than one error flag. Only the first is reported; the rest are drained so they
  // don't surface in a later call.
  while (glGetError() != GL_NO_ERROR) {
  }
  return s;
}

}  // namespace engine::gl
