// The shader bodies of the window's effects, without a version line (see gl_program.h).
// Colours come in as sRGB and go out as sRGB.
#pragma once

namespace curbside::render {

/// Per vertex: the quad's corner (0), −1..1. Per instance (see Sprite): centre and width (1),
/// colour (2), velocity and turn (3). Quads face the camera; a streak lies along its
/// velocity, a flake turns and flutters.
extern const char* const kParticleVertexShader;
/// The sprite's shape (soft, star, flake, streak), lit and fogged when it covers, fading
/// into the fog when it glows.
extern const char* const kParticleFragmentShader;
/// Skid marks: position (0) and darkness (1), dark on the road, fogged away.
extern const char* const kSkidVertexShader;
extern const char* const kSkidFragmentShader;

}  // namespace curbside::render
