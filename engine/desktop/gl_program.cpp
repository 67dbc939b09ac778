/*
 * Compiles a vertex and a fragment shader and links them into one GL program, whose id is kept
 * only when every step succeeds.
 */
#include "engine/desktop/gl_program.h"

#include <string>

#include "engine/core/log.h"

namespace engine::desktop {
namespace {

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Errorf("Desktop renderer: shader does not compile: {}", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Ready(const char* vs, const char* fs) {
  // After a build has been tried, the sources passed here are ignored and only its outcome is
  // reported.
  if (!tried_) Build(vs, fs);  // marks it tried
  return valid();
}

bool GlProgram::Build(const char* vs, const char* fs) {
  tried_ = true;
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before this check, so one call logs the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Still attached, the shaders are only marked for deletion here and go when the program does.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Errorf("Desktop renderer: shader program does not link: {}", log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

}  // namespace engine::desktop
