// Where the sun's shadow map lies: an orthographic box along the sunlight around the part of
// the camera's view that receives shadows, snapped to whole texels so that shadow edges stay
// still while the camera moves. Pure math, no GL.
#pragma once

#include <glm/mat4x4.hpp>

#include "base/math.h"

namespace curbside::render {

struct ShadowView {
  Vec3 eye;
  Quat rotation;
  float fovDeg, aspect, nearPlane;
  float distance;  ///< the slice of the view from nearPlane to this many metres
};

/// World to the shadow map's clip space for `view` lit by the sun travelling `sunDirection`,
/// for a map of `mapSize` texels. Casters up to `casterReach` metres further towards the sun
/// than the slice are kept in the box.
glm::mat4 fitShadow(const ShadowView& view, Vec3 sunDirection, int mapSize,
                    float casterReach = 200);

}  // namespace curbside::render
