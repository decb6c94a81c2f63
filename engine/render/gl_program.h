// GlProgram: a linked vertex + fragment shader pair and its uniform locations.
#pragma once
#include <map>
#include <string>

#include "engine/render/gl.h"

namespace engine {

class GlProgram {
 public:
  // Sources without the #version line (added here). On failure valid() is false and the
  // compiler's message is logged.
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return program_ != 0; }
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine
