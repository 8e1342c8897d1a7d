// GLSL programs written once for both desktop OpenGL 3.3 core and OpenGL ES 3.0 / WebGL 2:
// shader bodies carry no version line; the one the current context speaks is put in front at
// load, with the precision an ES fragment shader must declare.
#pragma once

#include <cstdint>
#include <string>

namespace curbside::render {

enum class GlslDialect { Desktop330, Es300 };

/// The dialect of the current context, from its GL_VERSION string.
GlslDialect currentDialect();
/// `body` as a complete shader of `dialect`, with `defines` (whole `#define` lines) after the
/// version line so one body can serve several variants.
std::string shaderSource(GlslDialect dialect, const char* body, const char* defines = "");
/// Compiles and links a program from two bodies; throws std::runtime_error with the
/// compiler's log when either does not compile or the pair does not link.
uint32_t buildProgram(GlslDialect dialect, const char* vertexBody, const char* fragmentBody,
                      const char* defines = "");

}  // namespace curbside::render
