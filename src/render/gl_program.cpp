/*
 * Turns shader bodies without a version line into linked GL programs. buildProgram passes each
 * body through shaderSource for its header and then through compile; a failed compile or link
 * deletes the GL objects made so far and throws with the driver's log.
 */
#include "render/gl_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <stdexcept>

namespace curbside::render {

namespace {

GLuint compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader: " + log);
  }
  return s;
}

}  // namespace

GlslDialect currentDialect() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null when no context is current, and the answer is then Desktop330.
  return version && std::strstr(version, "OpenGL ES") ? GlslDialect::Es300
                                                      : GlslDialect::Desktop330;
}

std::string shaderSource(GlslDialect dialect, const char* body, const char* defines) {
  // ES has no default float precision in fragment shaders and none at all for shadow samplers.
  const char* head = dialect == GlslDialect::Es300
                         ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                           "precision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
  return std::string(head) + defines + "#line 1\n" + body;
}

uint32_t buildProgram(GlslDialect dialect, const char* vertexBody, const char* fragmentBody,
                      const char* defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(dialect, vertexBody, defines));
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, shaderSource(dialect, fragmentBody, defines));
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are still attached, so this only marks them: GL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("shader program did not link: ") + log);
  }
  return program;
}

}  // namespace curbside::render
