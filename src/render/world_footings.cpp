#include "render/world_footings.h"

#include <algorithm>
#include <glm/mat4x4.hpp>

#include "render/world_land.h"

namespace curbside::render {

std::vector<RoadStrip> wallFootings(const LevelWorld& w, const std::vector<RoadStrip>& strips) {
  std::vector<RoadStrip> out;
  for (const Footprint& wall : w.walls) {
    // The wall's corners, edge middles and centre: where nothing holds one, it needs a footing.
    bool held = true;
    float land = wall.bottom;
    for (float sx : {-1.0f, 0.0f, 1.0f})
      for (float sz : {-1.0f, 0.0f, 1.0f}) {
        const Vec2 p = wall.world({sx * wall.half.x, sz * wall.half.y});
        land = std::min(land, landHeight(w, p));
        const bool onRoad = w.roadDistance(p) < 1e-3f;
        const bool onPavement = std::any_of(strips.begin(), strips.end(), [&](const RoadStrip& s) {
          return s.kind == RoadStrip::Pavement && s.covers(p, 1e-3f);
        });
        held = held && (onRoad || onPavement || landHeight(w, p) >= wall.bottom - 0.01f);
      }
    if (held) continue;
    // Just under the wall's foot, so its top never fights the road's where the two meet,
    // and down past the land's lowest point under it.
    const float top = wall.bottom - 0.005f, height = top - (land - 0.3f);
    const Vec2 size = (wall.half + kFootingGrowth) * 2.0f;
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(wall.axisX.x, 0, wall.axisX.y, 0) * size.x;
    m[1] = glm::vec4(0, height, 0, 0);
    m[2] = glm::vec4(wall.axisZ.x, 0, wall.axisZ.y, 0) * size.y;
    m[3] = glm::vec4(wall.centre.x, top - height * 0.5f, wall.centre.y, 1);
    out.push_back({RoadStrip::Footing, m, wall.centre, glm::length(size) * 0.5f});
  }
  return out;
}

}  // namespace curbside::render
