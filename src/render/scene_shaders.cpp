#include "render/scene_shaders.h"

namespace curbside::render {

const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
#ifndef CHEAP
out vec4 vShadow;
#endif
flat out int vSurface;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1, aNormal2) * aNormal;
  vColor = aColor;
  vSurface = int(aNormal0.w + 0.5);
#ifndef CHEAP
  vShadow = uShadowViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kSceneFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
#ifndef CHEAP
in vec4 vShadow;
#endif
flat in int vSurface;
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColor;      // linear
uniform vec3 uSkyAmbient;    // linear, from above
uniform vec3 uGroundAmbient; // linear, from below
uniform vec3 uCamera;
uniform vec3 uFogColor;      // linear: the sky at the horizon
uniform vec2 uFog;           // start, end (metres)
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

float gridLines(vec2 p, float spacing) {
  vec2 q = p / spacing;
  vec2 g = abs(fract(q - 0.5) - 0.5) / max(fwidth(q), vec2(1e-4));
  return 1.0 - min(min(g.x, g.y), 1.0);
}
#ifndef CHEAP
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;

float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),
             mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

// Four taps of the hardware's 2×2 comparison, a texel apart: a soft edge about two texels
// wide for the cost of four lookups.
float sunVisibility(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, -uSunDirection), 0.0);
  float ref = p.z - (0.0008 + 0.0025 * slope);
  vec2 o = vec2(0.5, -0.5) * uShadowTexel;
  float sum = texture(uShadowMap, vec3(p.xy + o.xx, ref)) + texture(uShadowMap, vec3(p.xy + o.xy, ref)) +
              texture(uShadowMap, vec3(p.xy + o.yx, ref)) + texture(uShadowMap, vec3(p.xy + o.yy, ref));
  return sum * 0.25;
}
#endif

void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = toLinear(vColor.rgb);
  if (vSurface == 1 && n.y > 0.7) {
    float line = max(gridLines(vWorld.xz, 2.0) * 0.35, gridLines(vWorld.xz, 10.0) * 0.7);
    albedo = mix(albedo, albedo * 0.3, line);
  }
#ifndef CHEAP
  else if (vSurface == 2) {
    float patches = noise(vWorld.xz * 0.02) * 0.6 + noise(vWorld.xz * 0.11) * 0.4;
    albedo *= 0.8 + 0.4 * patches;
  }
#endif
  if (vSurface == 3) {  // a lamp that is on: its own colour, whatever the light
    float fog = clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = vec4(toSrgb(mix(albedo, uFogColor, fog)), vColor.a);
    return;
  }
  vec3 toSun = -uSunDirection;
  float diffuse = max(dot(n, toSun), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * albedo;
#ifdef CHEAP
  vec3 c = ambient + albedo * diffuse * uSunColor;
#else
  vec3 toEye = normalize(uCamera - vWorld);
  float lit = diffuse > 0.0 ? sunVisibility(n) : 0.0;
  vec3 halfway = normalize(toSun + toEye);
  float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 40.0) * 0.18 : 0.0;
  vec3 c = ambient + (albedo * diffuse + specular) * uSunColor * lit;
#endif
  float fog = clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  c = mix(c, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(toSrgb(c), vColor.a);
}
)";

const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uShadowViewProj;
void main() { gl_Position = uShadowViewProj * aModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragmentShader = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProj;  // of the camera turned but not moved
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(
in vec3 vRay;
uniform vec3 uZenith;        // linear
uniform vec3 uHorizon;       // linear
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColor;      // linear
out vec4 fragColor;

#ifndef CHEAP
float hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),
             mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
#endif

void main() {
  vec3 d = normalize(vRay);
  float up = max(d.y, 0.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.6));
#ifndef CHEAP
  // Clouds: noise on a flat layer overhead, thinning out towards the horizon.
  if (d.y > 0.02) {
    vec2 p = d.xz / d.y * 1.6;
    float n = noise(p) * 0.55 + noise(p * 2.3 + 7.0) * 0.3 + noise(p * 5.1 + 3.0) * 0.15;
    float cover = smoothstep(0.58, 0.8, n) * smoothstep(0.04, 0.3, d.y);
    c = mix(c, mix(uHorizon, vec3(1.0), 0.7), cover * 0.75);
  }
#endif
  float toSun = max(dot(d, -uSunDirection), 0.0);
  c += uSunColor * (pow(toSun, 300.0) * 0.25 + pow(toSun, 12.0) * 0.06);
  c = mix(c, uSunColor * 1.4, smoothstep(0.9992, 0.9996, toSun));
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace curbside::render
