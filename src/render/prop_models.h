// Which model draws a level's thing, found from the object's name as the level builder gives
// it ("Coin3", "Spinner1", "Traffic2", "FinishLine"...), and how it is fitted to the thing's
// box: the shape's size, or the trigger's where the thing has no shape of its own.
#pragma once

#include <glm/mat4x4.hpp>
#include <optional>
#include <string>

#include "base/math.h"

namespace curbside::render {

enum class PropFit {
  Own,      ///< at its own size, centred on the object
  Stretch,  ///< scaled to the box's size over madeSize, centred
  Gate,     ///< stood on the box's floor, posts spread to the box's width
  Pad,      ///< laid on the box's floor, scaled to its width over madeSize.x (and depth)
};

struct PropModel {
  std::string file;  ///< without .glb
  /// The model's own size where it is fitted to the box (divided by it); zero where it is
  /// drawn at its own size.
  Vec3 madeSize{0, 0, 0};
  PropFit fit = PropFit::Own;
  /// Turns about y on its own (the pick-ups whose objects stand still).
  bool spins = false;
  /// Sized from the trigger, and drawn whether or not a shape of its own shows: a zone with
  /// no shape, or a finish whose box is switched off once it is crossed.
  bool fromTrigger = false;
};

/// The model for an object named `name`, or nothing (today's shape is drawn).
std::optional<PropModel> propModelFor(const std::string& name);

/// Where the model's origin goes in the object's frame, and its scale, for a box of `size`
/// (the game's frame, before the model's mirror). Gates and pads stand on `floor`, a height
/// in the object's frame: the road under a trigger that reaches into it, else the box's foot.
glm::mat4 propFit(const PropModel& prop, Vec3 size, std::optional<float> floor = std::nullopt);

}  // namespace curbside::render
