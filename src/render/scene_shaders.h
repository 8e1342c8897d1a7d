// The scene's shader bodies, without a version line (see gl_program.h). Colours come in as
// sRGB, are lit in linear light and go out as sRGB again. Built with kCheapShaders, the scene
// and sky bodies drop what a software renderer pays most for per pixel: shadow lookups, the
// specular highlight, the terrain's noise and the clouds.
#pragma once

namespace curbside::render {

/// The defines of the cheap variant, for buildProgram.
inline constexpr const char* kCheapShaders = "#define CHEAP 1\n";
/// The scene with the lights of the dark (lamps, headlights), and the sky with stars.
inline constexpr const char* kLocalLightShaders = "#define LOCAL_LIGHTS 1\n";
inline constexpr const char* kStarryShaders = "#define STARS 1\n";

/// Per vertex: position (0), normal (1). Per instance: model matrix (2-5), colour (6), the
/// normal matrix's columns (7-9; 7's w is the surface: 0 plain, 1 road grid, 2 terrain, 3 a glowing
/// lamp).
extern const char* const kSceneVertexShader;
/// Sun with soft shadows, hemisphere ambient, a specular highlight, fog into the horizon; with
/// local lights, the nearest lamps and the player's headlights too (two lamps when cheap).
extern const char* const kSceneFragmentShader;
/// The shadow map's depth pass over the same instances.
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;
/// A full-screen triangle behind everything: gradient, sun or moon disc and glow, clouds;
/// stars in the starry variant.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace curbside::render
