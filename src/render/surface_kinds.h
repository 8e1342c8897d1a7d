// What the scene shader paints on a shape, handed in each instance's data (see
// scene_shaders.h): the shape's colour as it is, or one of the world's surfaces.
#pragma once

namespace curbside::render {

enum Surface {
  kPlain = 0,
  kRoadGrid = 1,   ///< the parking lots' ground: a grid
  kTerrain = 2,    ///< grass land
  kGlowing = 3,    ///< a lamp that is on: its own colour, whatever the light
  kAsphalt = 4,    ///< a level's road: fine noise, lane and edge lines from the box's own frame
  kKerb = 5,       ///< red and white stripes along the strip
  kGuardrail = 6,  ///< a wall as a steel rail on posts
  kBarrier = 7,    ///< a wall as a concrete barrier with stripes
  kFrontage = 8,   ///< a wall as a row of shop fronts
  kWater = 9,      ///< waves moving with time, a bright specular sky
  kSand = 10,      ///< desert land: ripples
  kPaving = 11,    ///< city land and pavements: slabs
  kShore = 12,     ///< lakeside grass, sand at the water's edge
  kBlock = 13,     ///< a far building as a block: floors of windows on its sides
};

/// The scene shader is built once per group of surfaces, each variant painting only its own
/// group's: a software renderer runs every branch of a shader for every pixel, so one shader
/// with every surface would make a plain tree pay for the water's waves (and for a lamp's
/// glow, or the parking grid's lines).
enum SurfaceGroup {
  kPlainGroup,
  kRoadGroup,
  kWallGroup,  ///< guardrails
  kLandGroup,  ///< grass, and the lakes' shores
  kWaterGroup,
  kBlockGroup,
  kGlowGroup,
  kGridGroup,
  kSandGroup,
  kPavingGroup,
  kBarrierGroup,
  kFrontageGroup,
  kSurfaceGroups
};

constexpr int surfaceGroup(int surface) {
  switch (surface) {
    case kAsphalt:
    case kKerb:
      return kRoadGroup;
    case kGuardrail:
      return kWallGroup;
    case kBarrier:
      return kBarrierGroup;
    case kFrontage:
      return kFrontageGroup;
    case kBlock:
      return kBlockGroup;
    case kTerrain:
    case kShore:
      return kLandGroup;
    case kSand:
      return kSandGroup;
    case kPaving:
      return kPavingGroup;
    case kWater:
      return kWaterGroup;
    case kGlowing:
      return kGlowGroup;
    case kRoadGrid:
      return kGridGroup;
    default:
      return kPlainGroup;
  }
}

/// The `#define` line that builds the scene shader for `group`.
inline const char* surfaceGroupDefine(int group) {
  static const char* const kDefines[kSurfaceGroups] = {
      "#define GROUP 0\n", "#define GROUP 1\n", "#define GROUP 2\n",  "#define GROUP 3\n",
      "#define GROUP 4\n", "#define GROUP 5\n", "#define GROUP 6\n",  "#define GROUP 7\n",
      "#define GROUP 8\n", "#define GROUP 9\n", "#define GROUP 10\n", "#define GROUP 11\n"};
  return kDefines[group];
}

}  // namespace curbside::render
