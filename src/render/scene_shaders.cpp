/*
 * Holds the GLSL for the three kinds of drawing in a frame: the sun's shadow depth pass, the sky
 * behind everything and the lit, fogged shapes. The strings have no #version line though they use
 * layout locations and texelFetch, so text put in front of them at compile time has to supply one,
 * together with the defines that choose a variant: CHEAP, GROUP, LOCAL_LIGHTS and STARS. The depth
 * pass writes what the scene's fragment shader later compares against, and both must be given the
 * same uShadowViewProj. Colours stay linear from the vertex stage through lighting and fog, and
 * turn to sRGB only as the last step.
 */
#include "render/scene_shaders.h"

namespace curbside::render {

// The mat4 takes locations 2 to 5, which is why the colour starts at 6. The lengths of the model's
// columns survive rotation, so they give the shape's size: a box scaled 8 × 0.2 × 40 has that
// vSize, and its corner at 0.5 gets vLocal.x = 4. This holds for meshes one unit across and
// centred on their origin. Adding 0.5 before int() rounds, so a surface kind arriving as 3.9999 is
// still 4. CHEAP squares the colour because the cheap fragment shader ends in a square root. A
// fragment shader built without CHEAP reads vShadow, so its vertex shader must be built without it
// too.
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
flat out vec4 vColor;  // linear: one colour per instance, so made linear once, not per pixel
#ifndef CHEAP
out vec4 vShadow;
#endif
flat out int vSurface;
out vec3 vLocal;       // metres in the shape's own frame, from its centre
flat out vec3 vSize;   // the shape's size in metres
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vSize = vec3(length(aModel[0].xyz), length(aModel[1].xyz), length(aModel[2].xyz));
  vLocal = aPosition * vSize;
  vWorld = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1, aNormal2) * aNormal;
#ifdef CHEAP
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
#else
  vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);
#endif
  vSurface = int(aNormal0.w + 0.5);
#ifndef CHEAP
  vShadow = uShadowViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

// Water tops and lit lamps return early from main(); other surfaces are painted first, then lit,
// fogged and encoded. Painting relies on vLocal and vSize being metres: a road 8 wide has
// halfWidth 4, so edge lines run from 3.25 to 3.4 and, as 4 exceeds 3.5, it gets a centre line
// with 3 m dashes every 6 m. The shadow weights add up to 2 each way, hence the final 0.25; points
// outside the map count as lit. The depth bias grows from 0.0008 facing the sun to 0.0033 edge-on.
// Fog divides by uFog.y - uFog.x, so the two must differ.
const char* const kSceneFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
#ifndef CHEAP
in vec4 vShadow;
#endif
flat in int vSurface;
in vec3 vLocal;
flat in vec3 vSize;
uniform float uTime;         // seconds, for the water's waves
uniform vec3 uSunDirection;  // the way the sunlight travels
uniform vec3 uSunColor;      // linear
uniform vec3 uSkyAmbient;    // linear, from above
uniform vec3 uGroundAmbient; // linear, from below
uniform vec3 uCamera;
uniform vec3 uFogColor;      // linear: the sky at the horizon
uniform vec2 uFog;           // start, end (metres)
out vec4 fragColor;

#ifdef CHEAP
// Near enough, without a power a pixel.
vec3 toSrgb(vec3 c) { return sqrt(c); }
#else
// c^(1/2.2) from three square roots, within half a step of an 8-bit channel: a software
// renderer's pow() is a log and an exponential a channel, a square root one instruction.
vec3 toSrgb(vec3 c) {
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return 0.89934 * s1 + 0.17577 * s2 - 0.03821 * s3 - 0.03741 * c;
}
#endif
// Whole powers by squaring: a software renderer's pow() is a log and an exponential a lane.
float pow5(float x) {
  float x2 = x * x;
  return x2 * x2 * x;
}
float pow40(float x) {
  float x8 = x * x;
  x8 *= x8;
  x8 *= x8;
  float x32 = x8 * x8;
  x32 *= x32;
  return x32 * x8;
}
float pow180(float x) {
  float x4 = x * x;
  x4 *= x4;
  float x16 = x4 * x4;
  x16 *= x16;
  float x32 = x16 * x16, x128 = x32 * x32;
  x128 *= x128;
  return x128 * x32 * x16 * x4;
}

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
uniform vec4 uSpotPosition;             // xyz, w: reach; 0 for no cone
// How a face turns to a lamp, without a square root: the part of the way to the lamp along
// the face's normal, in units of this many metres (a lamp's height over the road is full).
const float kLampFacing = 1.0 / 3.0;
uniform vec3 uSpotDirection;            // the way the light goes
uniform vec3 uSpotColor;
uniform vec2 uSpotCone;                 // cosines: the edge, where the full light begins

vec3 localLight(vec3 n) {
  vec3 sum = vec3(0.0);
  // Every slot, the unlit ones black: with a fixed count the loop unrolls and each lamp's
  // uniforms are read at a fixed place, where a counted loop reads them lane by lane.
  for (int i = 0; i < MAX_LAMPS; ++i) {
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
#ifndef CHEAP
uniform int uShadows;
uniform highp sampler2D uShadowMap;  // depth, read a texel at a time

// A soft edge about two texels wide: the comparison of a 3×3 block of texels, weighted as
// four bilinear taps half a texel either side of the point would weigh them. Nine reads where
// the taps would make sixteen, each a lane-by-lane gather on a software renderer.
float sunVisibility(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, -uSunDirection), 0.0);
  float ref = p.z - (0.0008 + 0.0025 * slope);
  ivec2 size = textureSize(uShadowMap, 0);
  vec2 t = p.xy * vec2(size) - 1.0;  // the block's first texel, in texel units
  vec2 first = floor(t), f = t - first;
  ivec2 at = ivec2(first), last = size - 1;
  vec3 across = vec3(1.0 - f.x, 1.0, f.x), down = vec3(1.0 - f.y, 1.0, f.y);
  float sum = 0.0;
  for (int j = 0; j < 3; ++j) {
    vec3 row;
    for (int i = 0; i < 3; ++i)
      row[i] = step(ref, texelFetch(uShadowMap, clamp(at + ivec2(i, j), ivec2(0), last), 0).r);
    sum += down[j] * dot(across, row);
  }
  return sum * 0.25;
}
#endif

// ---- The world's surfaces: roads, kerbs, walls and land, painted from the shape's own frame.
// Each program paints one GROUP of them (see surface_kinds.h).
#ifndef GROUP
#define GROUP 0
#endif
// 1 inside [lo, hi] with an edge a pixel wide.
float band(float x, float lo, float hi) {
  float w = max(fwidth(x), 1e-4);
  return clamp(min(x - lo, hi - x) / w + 0.5, 0.0, 1.0);
}
// Metres along a long box's length (x or z, whichever is longer) and up from its floor.
vec2 alongAndUp() {
  float along = vSize.z >= vSize.x ? vLocal.z : vLocal.x;
  return vec2(along, vLocal.y + 0.5 * vSize.y);
}
vec3 asphalt(vec3 c, vec3 n) {
#ifndef CHEAP
  c *= 0.88 + 0.2 * noise(vWorld.xz * 2.7) + 0.1 * (hash(floor(vWorld.xz * 11.0)) - 0.5);
#endif
  if (n.y < 0.7 || min(vSize.x, vSize.z) >= 24.0) return c;  // a side, or a plaza: no lanes
  // The road runs along the box's own z unless the box is clearly wider than long.
  bool alongZ = vSize.z >= vSize.x * 0.67;
  float across = abs(alongZ ? vLocal.x : vLocal.z);
  float along = alongZ ? vLocal.z : vLocal.x;
  float halfWidth = 0.5 * (alongZ ? vSize.x : vSize.z);
  float edge = band(across, halfWidth - 0.75, halfWidth - 0.6);
  float dash = band(fract(along / 6.0), 0.0, 0.5);
  float centre = halfWidth > 3.5 ? band(across, -1.0, 0.08) * dash : 0.0;
  return mix(c, vec3(0.72), max(edge, centre));
}
vec3 wallLook(vec3 c, vec3 n) {
  vec2 p = alongAndUp();
  float h = vSize.y;
#if GROUP == 2  // a steel rail on posts along the top
  vec3 steel = vec3(0.55, 0.57, 0.6);
  float rail = band(p.y, h - 0.5, h - 0.08);
  float groove = band(p.y, h - 0.31, h - 0.27);
  float post = band(fract(p.x / 2.0), 0.0, 0.06);
  vec3 below = mix(c * 0.45, steel * 0.5, post);
  vec3 look = mix(below, steel * (1.0 - 0.45 * groove), rail);
  return n.y > 0.7 ? steel : look;
#elif GROUP == 10  // concrete with a band of red and white stripes
  float seam = band(fract(p.x / 3.0), 0.0, 0.01);
  float stripes = band(p.y, h - 0.4, h - 0.12);
  vec3 stripe = fract((p.x + p.y) / 1.2) < 0.5 ? vec3(0.62, 0.04, 0.03) : vec3(0.78);
  return mix(c * (1.0 - 0.4 * seam), stripe, n.y > 0.7 ? 0.0 : stripes);
#else
  // Shop fronts: a plinth, then a glass window with mullions, a facade colour per shop.
  float shop = floor(p.x / 7.5);
  vec3 facade = mix(vec3(0.75, 0.55, 0.38), vec3(0.55, 0.62, 0.72), hash(vec2(shop, vSize.x + vSize.z)));
  if (n.y > 0.7) return facade * 0.8;
  float pane = fract(p.x / 2.5);
  float glass = band(pane, 0.1, 0.9) * band(p.y, 0.22 * h, 0.85 * h);
  vec3 glassColor = vec3(0.08, 0.13, 0.2) + vec3(0.12) * smoothstep(0.45 * h, 0.85 * h, p.y);
  return mix(p.y < 0.15 * h ? facade * 0.4 : facade, glassColor, glass);
#endif
}
vec3 landLook(vec3 c, vec3 n) {
  float steep = 1.0 - smoothstep(0.75, 0.95, n.y);
#if defined(CHEAP)
  return c * (1.0 - 0.3 * steep);  // the land is most of the picture: only its facets
#elif GROUP == 8  // sand in ripples, rock where it is steep
  float patches = noise(vWorld.xz * 0.02) * 0.6 + noise(vWorld.xz * 0.11) * 0.4;
  c *= 0.93 + 0.07 * sin(vWorld.x * 1.1 + vWorld.z * 0.4 + noise(vWorld.xz * 0.05) * 8.0);
  return mix(c * (0.9 + 0.2 * patches), vec3(0.32, 0.2, 0.13), steep * 0.8);
#elif GROUP == 9  // paving slabs
  float slab = gridLines(vWorld.xz, 2.5);
  c *= 0.92 + 0.12 * hash(floor(vWorld.xz / 2.5));
  return c * (1.0 - 0.35 * slab);
#else
  // Grass: patchy, lighter up the hills, darker on the slopes; a lake's shore turns to sand.
  float patches = noise(vWorld.xz * 0.02) * 0.6 + noise(vWorld.xz * 0.11) * 0.4;
  c *= 0.8 + 0.4 * patches;
  c = mix(c, c * vec3(1.15, 1.1, 0.75), clamp(vLocal.y / 30.0, 0.0, 1.0));
  c *= 1.0 - 0.3 * steep;
  if (vSurface == 12) c = mix(c, vec3(0.6, 0.5, 0.33), smoothstep(0.0, -0.5, vLocal.y));
  return c;
#endif
}
// A far building as a block: floors of windows on its sides, a plain roof.
vec3 blockLook(vec3 c, vec3 n) {
  if (n.y > 0.7) return c * 0.7;
  bool xFace = abs(abs(vLocal.x) - 0.5 * vSize.x) < 0.02;
  float along = xFace ? vLocal.z : vLocal.x;
  float up = vLocal.y + 0.5 * vSize.y;
  float window = band(fract(along / 2.4), 0.25, 0.75) * band(fract(up / 3.2), 0.3, 0.8);
  window *= step(1.0, up) * step(up, vSize.y - 0.6);
  return mix(c, vec3(0.09, 0.16, 0.26), window);
}
vec3 worldSurface(vec3 albedo, vec3 n) {
#if GROUP == 1
  if (vSurface == 4) return asphalt(albedo, n);
  return mix(albedo, vec3(0.8), step(0.5, fract(vLocal.x)));  // a kerb
#elif GROUP == 2 || GROUP == 10 || GROUP == 11
  return wallLook(albedo, n);
#elif GROUP == 5
  return blockLook(albedo, n);
#elif GROUP == 3 || GROUP == 8 || GROUP == 9
  return landLook(albedo, n);
#else
  return albedo;
#endif
}
// Water: waves from a few travelling ripples, the sky mirrored at a grazing look, and the
// sun's glint.
vec4 waterColor(vec3 albedo) {
  vec2 p = vWorld.xz;
  vec2 g = vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 0.9 + uTime * 1.6) * 0.08;
  g += vec2(-0.5, 0.85) * cos(dot(p, vec2(-0.5, 0.85)) * 1.7 + uTime * 2.3) * 0.06;
#ifndef CHEAP
  g += vec2(0.3, -0.95) * cos(dot(p, vec2(0.3, -0.95)) * 3.3 + uTime * 3.1) * 0.04;
  g += vec2(0.95, 0.3) * cos(dot(p, vec2(0.95, 0.3)) * 6.1 + uTime * 4.0) * 0.025;
#endif
  vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
  vec3 toEye = normalize(uCamera - vWorld);
  vec3 toSun = -uSunDirection;
  float facing = max(dot(n, toEye), 0.0);
  float fresnel = 0.04 + 0.96 * pow5(1.0 - facing);
  vec3 body = albedo * (uSkyAmbient * 0.8 + uSunColor * max(dot(n, toSun), 0.0) * 0.35);
  vec3 sky = mix(uSkyAmbient * 0.9, uFogColor, 0.6);
  vec3 c = mix(body, sky, clamp(fresnel * 0.9 + 0.08, 0.0, 1.0));
  float glint = pow180(max(dot(reflect(-toEye, n), toSun), 0.0));
  c += uSunColor * glint * 1.6;
  float fog = clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  c = mix(c, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  return vec4(toSrgb(c), vColor.a);
}
// ---- end of the world's surfaces

void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = vColor.rgb;
#if GROUP == 4
  if (n.y > 0.7) {
    fragColor = waterColor(albedo);
    return;
  }
#endif
#if GROUP == 6  // a lamp that is on: its own colour, whatever the light
  float glowFog = clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  float alpha = vColor.a;
  // A see-through glow is a halo: it fades out towards its outline.
  if (alpha < 0.99) {
    float facing = abs(dot(n, normalize(uCamera - vWorld)));
    alpha *= facing * facing * facing * (1.0 - glowFog);
  }
  fragColor = vec4(toSrgb(mix(albedo, uFogColor, glowFog)), alpha);
  return;
#endif
  albedo = worldSurface(albedo, n);
#if GROUP == 7  // the parking grid, on top faces
  if (n.y > 0.7) {
    float line = max(gridLines(vWorld.xz, 2.0) * 0.35, gridLines(vWorld.xz, 10.0) * 0.7);
    albedo = mix(albedo, albedo * 0.3, line);
  }
#endif
  vec3 toSun = -uSunDirection;
  float diffuse = max(dot(n, toSun), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * albedo;
#ifdef CHEAP
  vec3 c = ambient + albedo * diffuse * uSunColor;
#else
  vec3 toEye = normalize(uCamera - vWorld);
  float lit = diffuse > 0.0 ? sunVisibility(n) : 0.0;
  vec3 halfway = normalize(toSun + toEye);
  float specular = diffuse > 0.0 ? pow40(max(dot(n, halfway), 0.0)) * 0.18 : 0.0;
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

// Reads locations 0 and 2 just as the scene's vertex shader does, so the same vertex and instance
// buffers serve both passes. The position must follow the same path as vShadow there: a change
// that moves vertices in only one of the two shaders would pull shadows away from their shapes.
// The products are grouped differently, matrix by matrix here and vertex to world first there, so
// depths may differ in their last bits; the bias in sunVisibility() covers that. The scene maps
// clip depth with × 0.5 + 0.5, so a z of 0.2 is looked up as 0.6, which assumes GL's default depth
// range.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uShadowViewProj;
void main() { gl_Position = uShadowViewProj * aModel * vec4(aPosition, 1.0); }
)";

// The colour is a constant because the pass is wanted for its depth, which the rasteriser writes
// by itself; without a colour attachment the white is simply dropped. It takes no inputs, matching
// a vertex shader that passes none on. Since it neither discards nor sets gl_FragDepth, the driver
// is free to test depth before running it, a saving that adding either would cost. Alpha is not
// looked at, so a see-through instance drawn in this pass would cast as full a shadow as a solid
// one.
const char* const kDepthFragmentShader = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Makes one triangle that covers the screen from gl_VertexID alone, with no vertex attributes: ids
// 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so the draw call must be for three vertices.
// Depth lands exactly on the far plane, where a GL_LESS test against a buffer cleared to 1 would
// reject it. The matrix must leave out the camera's position, or vRay would be a point in the
// world instead of a direction and the sky would slide as the camera moves. The rays interpolate
// evenly because w is 1 at each corner; their lengths differ, so the fragment shader normalises
// them.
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

// Layers go from back to front: gradient, stars, clouds, glow, then the disc, so clouds dim the
// stars behind them by up to 75% while the disc covers the clouds. The d.y > 0.02 test keeps the
// division by d.y bounded, and it leaves no seam because cover is still zero up to 0.04. Stars
// appear where a cell's hash exceeds 0.985, about 1.5% of cells, and × 66 stretches that remainder
// to nearly 1. The powers add up as 256 + 32 + 8 + 4 = 300 and 8 + 4 = 12, and sqrt(near) is
// toSun^6. The disc is solid to about 1.6° from its centre and gone by 2.3°.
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
  // Whole powers by squaring, as in the scene: toSun^12 and toSun^300.
  float t4 = toSun * toSun;
  t4 *= t4;
  float t8 = t4 * t4, t32 = t8 * t8;
  t32 *= t32;
  float t256 = t32 * t32;
  t256 *= t256;
  t256 *= t256;
  float near = t8 * t4;
  c += uDiscColor * (t256 * t32 * t8 * t4 * 0.18 + near * 0.043);
  c += uSunColor * (sqrt(near) * uSunGlow * (1.0 - up));  // the wide glow of a low sun
  c = mix(c, uDiscColor, smoothstep(0.9992, 0.9996, toSun));
  // c^(1/2.2) from square roots, as in the scene.
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  fragColor = vec4(0.89934 * s1 + 0.17577 * s2 - 0.03821 * s3 - 0.03741 * c, 1.0);
}
)";

}  // namespace curbside::render
