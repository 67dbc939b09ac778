#pragma once
// A linked GLSL program; compile and link failures are logged and leave it invalid.
#include <epoxy/gl.h>

namespace engine::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(const char* vertexSource, const char* fragmentSource);
  // Builds on the first call only: a program that failed is logged once and not tried again.
  bool Ready(const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
  bool tried_ = false;
};

}  // namespace engine::desktop
