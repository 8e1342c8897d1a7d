// Which model draws a level's thing, found from the object's name as the level builder gives
// it ("Coin3", "Spinner1", "Traffic2"...), and how it is fitted to the thing's shape.
#pragma once

#include <optional>
#include <string>

#include "base/math.h"

namespace curbside::render {

struct PropModel {
  std::string file;  ///< without .glb
  /// The model's own size where it is stretched to the shape's size (divided by it); zero
  /// where it is drawn at its own size.
  Vec3 madeSize{0, 0, 0};
};

/// The model for an object named `name`, or nothing (today's shape is drawn).
std::optional<PropModel> propModelFor(const std::string& name);

}  // namespace curbside::render
