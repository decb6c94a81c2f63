// Shader compilation and linking with logged errors.
#include "engine/render/gl_program.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
// Builds a GL program from two sources and caches its uniform locations. Compile puts this header
// before each source, and the constructor links only when both stages compiled. Any failure is
// logged and leaves program_ at 0, which valid() reports.
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";

// True when `status` holds for the shader or program; otherwise logs its info log.
template <class GetParameter, class GetLog>
bool Succeeded(GLuint object, GLenum status, GetParameter getParameter, GetLog getLog, const char* what) {
  GLint ok = 0;
  getParameter(object, status, &ok);
  if (ok) return true;
  // A longer log is cut to fit, with its terminating zero kept.
  char message[1024] = {};
  getLog(object, sizeof message, nullptr, message);
  log::Error("{}: {}", what, message);
  return false;
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  // The header goes first because #version must come before any other code in the shader.
  const char* parts[] = {kHeader, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  if (!Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "Shader does not compile")) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  // Both stages compile before either is checked, so one run logs the errors of both.
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    if (!Succeeded(program_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "Shaders do not link")) {
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // A linked program keeps its attached shaders alive until it is deleted itself, so the handles
  // can go now on success and failure alike.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A name the program does not use is cached as -1 too, and glUniform calls ignore that location.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace engine
