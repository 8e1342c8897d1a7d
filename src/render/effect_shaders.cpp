#include "render/effect_shaders.h"

namespace curbside::render {

const char* const kParticleVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelocityTurn;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCamera;
uniform vec2 uFog;
uniform int uShape;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
  vec3 right = uRight;
  vec3 up = uUp;
  float halfSize = aCentreSize.w * 0.5;
  vec2 extent = vec2(halfSize);
  if (uShape == 3) {
    // A streak: as long as the way it goes in a few hundredths of a second.
    vec3 v = aVelocityTurn.xyz;
    vec2 s = vec2(dot(v, uRight), dot(v, uUp));
    float len = length(s);
    vec2 d = len > 0.001 ? s / len : vec2(1.0, 0.0);
    right = uRight * d.x + uUp * d.y;
    up = uUp * d.x - uRight * d.y;
    extent.x = halfSize + len * 0.035;
  } else if (uShape == 2) {
    // A flake turns in the view and flips, so it glints as it falls.
    float a = aVelocityTurn.w;
    vec3 r = uRight * cos(a) + uUp * sin(a);
    up = uUp * cos(a) - uRight * sin(a);
    right = r;
    extent.x = halfSize * max(abs(cos(a * 1.7)), 0.15);
  }
  vec3 world = aCentreSize.xyz + right * (aCorner.x * extent.x) + up * (aCorner.y * extent.y);
  vCorner = aCorner;
  vColor = aColor;
  vFog = clamp((distance(world, uCamera) - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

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

const char* const kSkidFragmentShader = R"(
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.04, 0.04, 0.045, 0.6 * vAlpha); }
)";

}  // namespace curbside::render
