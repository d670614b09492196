/*
 * Compiles two stages, links them into a program and sets its uniforms by name. The setters act on
 * whichever program GL has in use, so use() must come before them. Locations are cached for as
 * long as the linked program lasts.
 */
#include "engine/render/gl/gl_shader.h"

#include <epoxy/gl.h>

#include <vector>

namespace dl::gl {

namespace {

// Returns 0 on failure, a name GL never gives to a real shader, with the stage and the driver's
// log in `error`.
GLuint compileStage(GLenum stage, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so the log reads as an empty string when the driver offers
    // none.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::~Shader() {
  if (program_) glDeleteProgram(program_);
}

bool Shader::build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                   std::string& error) {
  GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return error = name + ": " + error, false;
  GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return error = name + ": " + error, false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program that holds it goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    error = name + ": link: " + log;
    return false;
  }
  // The old program is replaced only after a successful link, so a failed rebuild leaves it
  // usable. Cached locations belong to the old program and go with it.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  locations_.clear();
  return true;
}

void Shader::use() const { glUseProgram(program_); }

int Shader::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  // A name the program does not use gives -1, which is cached too; GL ignores uniform calls to
  // location -1.
  locations_.emplace(name, loc);
  return loc;
}

void Shader::setInt(const char* name, int v) { glUniform1i(location(name), v); }
void Shader::setFloat(const char* name, float v) { glUniform1f(location(name), v); }
void Shader::setVec2(const char* name, float x, float y) { glUniform2f(location(name), x, y); }
void Shader::setVec4(const char* name, float x, float y, float z, float w) { glUniform4f(location(name), x, y, z, w); }
void Shader::setVec4Array(const char* name, const float* values, int count) {
  glUniform4fv(location(name), count, values);
}
void Shader::setMat4(const char* name, const float* columnMajor) {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, columnMajor);
}

}  // namespace dl::gl
