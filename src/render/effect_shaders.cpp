/*
 * GLSL text for two kinds of draw, particles and skid marks, each a vertex and fragment pair whose
 * `out` and `in` names must match. Both take positions already in world space and compute fog per
 * vertex from the distance to the camera.
 */
#include "render/effect_shaders.h"

namespace curbside::render {

// Fog runs from 0 at uFog.x to 1 at uFog.y: with 100 and 300, a corner 200 away gets 0.5. The
// max() keeps equal limits from dividing by zero.
const char* const kParticleVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vFog = clamp((distance(aPosition, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The uShape numbers must stay equal to SpriteShape's values, with anything unlisted drawn soft.
// Glowing sprites lose alpha in fog instead of taking its colour, which would add light to the
// scene.
const char* const kParticleFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform int uShape;
uniform int uAdditive;
uniform vec3 uLight;     // sRGB: how bright what covers is lit
uniform vec3 uFogColor;  // sRGB
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a;
  if (uShape == 1) {
    // A star: a bright core with four thin rays.
    vec2 q = abs(vCorner);
    float rays = max(0.0, 1.0 - q.x * 7.0) * (1.0 - q.y) + max(0.0, 1.0 - q.y * 7.0) * (1.0 - q.x);
    a = clamp(exp(-r * r * 9.0) + rays, 0.0, 1.0);
  } else if (uShape == 2) {
    a = 1.0;
  } else if (uShape == 3) {
    a = (1.0 - abs(vCorner.y)) * (1.0 - vCorner.x * vCorner.x);
  } else {
    a = 1.0 - smoothstep(0.0, 1.0, r);
  }
  a *= vColor.a;
  if (a < 0.004) discard;
  vec3 rgb = vColor.rgb;
  if (uAdditive == 1) {
    a *= 1.0 - vFog;
  } else {
    rgb = mix(rgb * uLight, uFogColor, vFog);
  }
  fragColor = vec4(rgb, a);
}
)";

const char* const kSkidVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aStrength;
uniform mat4 uViewProj;
uniform vec3 uCamera;
uniform vec2 uFog;
out float vAlpha;
void main() {
  float fog = clamp((distance(aPosition, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  vAlpha = aStrength * (1.0 - fog);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Even at full strength alpha is 0.6, so under ordinary blending 40% of the road shows through.
const char* const kSkidFragmentShader = R"(
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.04, 0.04, 0.045, 0.6 * vAlpha); }
)";

}  // namespace curbside::render
