// How a model's moving parts are posed: a walking figure's legs, arms and head from the
// distance it has walked, a wheel's roll from the distance its car has gone, a gate's posts
// and banner fitted to the gate's width. Matrices are in the model file's own frame and
// apply at the moving node's pivot (see content/models/README.md).
#pragma once

#include <glm/mat4x4.hpp>
#include <string>

namespace curbside::render {

enum class Joint { None, LegL, LegR, ArmL, ArmR, Head, PostL, PostR, Banner };

/// The joint a node under a model's root is ("leg_l" → LegL); None for anything else.
Joint jointOf(const std::string& node);

/// A figure's swing angles (radians about x; + swings the foot or hand back) and head turn.
struct FigurePose {
  float leg = 0;   ///< the left leg's swing; the right leg swings the other way
  float arm = 0;   ///< the left arm's swing, opposite to the left leg's
  float head = 0;  ///< turn about y
};

/// Walking: one stride (two steps) per kStride metres walked, the swing growing with the
/// speed up to a run's. Standing (speed about 0): a slow idle sway from the clock alone.
FigurePose figurePose(float walked, float speed, double seconds);
inline constexpr float kStride = 1.5f;

/// The motion of `joint` in a posed figure (identity for joints a figure lacks).
glm::mat4 figureMotion(Joint joint, const FigurePose& pose);
/// A gate made 12 m wide stood at `width`: posts moved out to ±width/2, banner stretched.
glm::mat4 gateMotion(Joint joint, float width);
/// A wheel of radius `radius` that has rolled `distance` metres forward.
glm::mat4 wheelRoll(float distance, float radius);

}  // namespace curbside::render
