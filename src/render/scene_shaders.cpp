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

#ifdef CHEAP
// Near enough, without two powers a pixel.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toSrgb(vec3 c) { return sqrt(c); }
#else
vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }
#endif

// Lights near the camera after dark: street lamps and traffic's pools (points), the player's
// headlights (a cone). Diffuse only. A variant of its own, as a software renderer runs a
// branch's body whether it is taken or not; the cheap one has two points, lit as plain pools
// (no facing, no branch, the player's headlights one of them) and no cone.
#ifdef LOCAL_LIGHTS
#ifdef CHEAP
#define MAX_LAMPS 2
#else
#define MAX_LAMPS 4
#endif
uniform vec4 uLampPosition[MAX_LAMPS];  // xyz, w: 1 / reach² (reach in metres)
uniform vec3 uLampColor[MAX_LAMPS];     // linear; black for a slot without a light
#ifdef CHEAP
vec3 localLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < MAX_LAMPS; ++i) {
    vec3 d = uLampPosition[i].xyz - vWorld;
    float fall = max(1.0 - dot(d, d) * uLampPosition[i].w, 0.0);
    sum += uLampColor[i] * (fall * fall);
  }
  return sum;
}
#else
uniform int uLampCount;
uniform vec4 uSpotPosition;             // xyz, w: reach; 0 for no cone
// How a face turns to a lamp, without a square root: the part of the way to the lamp along
// the face's normal, in units of this many metres (a lamp's height over the road is full).
const float kLampFacing = 1.0 / 3.0;
uniform vec3 uSpotDirection;            // the way the light goes
uniform vec3 uSpotColor;
uniform vec2 uSpotCone;                 // cosines: the edge, where the full light begins

vec3 localLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLampCount; ++i) {
    vec3 d = uLampPosition[i].xyz - vWorld;
    float fall = max(1.0 - dot(d, d) * uLampPosition[i].w, 0.0);
    sum += uLampColor[i] * (fall * fall * clamp(dot(n, d) * kLampFacing, 0.0, 1.0));
  }
  if (uSpotPosition.w > 0.0) {
    vec3 d = uSpotPosition.xyz - vWorld;
    float d2 = dot(d, d);
    vec3 l = d * inversesqrt(d2);
    float cone = smoothstep(uSpotCone.x, uSpotCone.y, dot(-l, uSpotDirection));
    float fall = max(1.0 - d2 / (uSpotPosition.w * uSpotPosition.w), 0.0);
    // Wrapped: the road ahead is lit at a grazing angle, which plain Lambert all but loses.
    float facing = max(dot(n, l) * 0.6 + 0.4, 0.0);
    sum += uSpotColor * (cone * fall * fall * facing / (1.0 + d2 * 0.02));
  }
  return sum;
}
#endif
#endif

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
    float alpha = vColor.a;
    // A see-through glow is a halo: it fades out towards its outline.
    if (alpha < 0.99) alpha *= pow(abs(dot(n, normalize(uCamera - vWorld))), 3.0) * (1.0 - fog);
    fragColor = vec4(toSrgb(mix(albedo, uFogColor, fog)), alpha);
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
#ifdef LOCAL_LIGHTS
  c += albedo * localLight(n);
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
uniform vec3 uDiscColor;     // linear: the sun's or the moon's disc
uniform float uSunGlow;      // the wide glow of a low sun
uniform vec3 uCloudColor;    // linear
#ifdef STARS
uniform float uStars;        // 0 … 1
#endif
out vec4 fragColor;

#ifdef STARS
// A star in some of the cells of a grid over the sky's directions, at a random spot in its
// cell; fewer and fainter towards the horizon's haze. One hash a pixel.
float stars(vec3 d) {
  vec3 q = d * 220.0;
  vec3 cell = floor(q);
  float h = fract(sin(dot(cell, vec3(127.1, 311.7, 74.7))) * 43758.5453);
  vec3 at = cell + 0.5 + (fract(h * vec3(17.0, 31.0, 53.0)) - 0.5) * 0.6;
  float size = length(q - at);
  return (1.0 - smoothstep(0.05, 0.3, size)) * max(h - 0.985, 0.0) * 66.0 *
         smoothstep(0.05, 0.35, d.y);
}
#endif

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
#ifdef STARS
  c += vec3(0.8, 0.85, 1.0) * stars(d) * uStars;
#endif
#ifndef CHEAP
  // Clouds: noise on a flat layer overhead, thinning out towards the horizon.
  if (d.y > 0.02) {
    vec2 p = d.xz / d.y * 1.6;
    float n = noise(p) * 0.55 + noise(p * 2.3 + 7.0) * 0.3 + noise(p * 5.1 + 3.0) * 0.15;
    float cover = smoothstep(0.58, 0.8, n) * smoothstep(0.04, 0.3, d.y);
    c = mix(c, uCloudColor, cover * 0.75);
  }
#endif
  float toSun = max(dot(d, -uSunDirection), 0.0);
  float near = pow(toSun, 12.0);
  c += uDiscColor * (pow(toSun, 300.0) * 0.18 + near * 0.043);
  c += uSunColor * (sqrt(near) * uSunGlow * (1.0 - up));  // the wide glow of a low sun
  c = mix(c, uDiscColor, smoothstep(0.9992, 0.9996, toSun));
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

}  // namespace curbside::render
