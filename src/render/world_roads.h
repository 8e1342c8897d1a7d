// The road's drawn edges: kerbs along every edge of a road box that no other road box
// covers, and in the city a pavement beyond them. They are drawn only: a kerb lies in the
// road's outer 0.3 m and stands 5 cm proud, a pavement lies flush beyond the edge, and the
// car's physics never sees either. Where the roads' edges are open, the earth they stand on
// is drawn down to the land far below, so the drop a car falls off reads as one. A parking
// bay is outlined in paint on the road.
#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "render/world_layout.h"

namespace curbside::render {

struct RoadStrip {
  enum Kind { Kerb, Pavement, Embankment, Footing, BayLine } kind;
  glm::mat4 model;  ///< places the unit box
  Vec2 centre;
  float radius;  ///< for culling by distance

  /// Whether `p` lies over the strip, reaching `slack` (in units of its size) past its sides.
  bool covers(Vec2 p, float slack = 0) const;
  /// The height of its top face.
  float top() const { return model[3].y + model[1].y * 0.5f; }
};

inline constexpr float kKerbWidth = 0.3f, kKerbProud = 0.05f, kPavementWidth = 3.5f;
inline constexpr float kBayLineWidth = 0.15f;

std::vector<RoadStrip> roadStrips(const LevelWorld& world);

}  // namespace curbside::render
