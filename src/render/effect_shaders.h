// The shader bodies of the window's effects, without a version line (see gl_program.h).
// Colours come in as sRGB and go out as sRGB.
#pragma once

namespace curbside::render {

/// Per vertex (see sprite_quads.h): world position (0), the quad's corner (1), −1..1, and
/// colour (2).
extern const char* const kParticleVertexShader;
/// The sprite's shape (soft, star, flake, streak), lit and fogged when it covers, fading
/// into the fog when it glows.
extern const char* const kParticleFragmentShader;
/// Skid marks: position (0) and darkness (1), dark on the road, fogged away.
extern const char* const kSkidVertexShader;
extern const char* const kSkidFragmentShader;

}  // namespace curbside::render
