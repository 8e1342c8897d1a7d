/*
 * Builds the boxes drawn along roads and bays, each as a matrix that stretches and places a unit
 * box. Every road edge is walked in short steps that probe just outside it for another road;
 * neighbouring open steps merge into one run, which becomes a kerb and, in the city, a pavement.
 * Embankments reach down to landBase(), so they follow any change to the land's height.
 */
#include "render/world_roads.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/world_land.h"

namespace curbside::render {

namespace {

constexpr float kStep = 0.5f;

// `self` is told apart by address, so it must point into w.roads and not to a copy. The millimetre
// of tolerance counts a road that just touches `p`.
bool onOtherRoad(const LevelWorld& w, const Footprint* self, Vec2 p) {
  for (const Footprint& b : w.roads)
    if (&b != self && b.distance(p) < 1e-3f) return true;
  return false;
}

// `a` and `b` must differ, as the run is divided by its length. A positive `inward` moves the
// strip back from the edge and a negative one moves it out: a 0.3 m kerb at 0.15 ends at the edge,
// a 3.5 m pavement at -1.75 begins there.
RoadStrip strip(RoadStrip::Kind kind, Vec2 a, Vec2 b, Vec2 out, float inward, float width,
                float top, float height) {
  const Vec2 run = b - a;
  const float length = glm::length(run);
  const Vec2 mid = (a + b) * 0.5f - out * inward;
  const Vec2 dir = run / length;
  glm::mat4 m(1.0f);
  // Columns: the strip's length along the edge, its height, its width across.
  m[0] = glm::vec4(dir.x * length, 0, dir.y * length, 0);
  m[1] = glm::vec4(0, height, 0, 0);
  m[2] = glm::vec4(out.x * width, 0, out.y * width, 0);
  // The box is centred on its origin, so its middle goes half a height below the wanted top face.
  m[3] = glm::vec4(mid.x, top - height * 0.5f, mid.y, 1);
  return {kind, m, mid, length * 0.5f};
}

}  // namespace

bool RoadStrip::covers(Vec2 p, float slack) const {
  // The point takes the strip's own middle height, so only the horizontal position decides. In the
  // box's frame the sides lie at ±0.5 whatever the size, so a slack of 0.1 on a 20 m strip reaches
  // 2 m past its ends.
  const glm::vec4 local = glm::inverse(model) * glm::vec4(p.x, model[3].y, p.y, 1);
  return std::abs(local.x) <= 0.5f + slack && std::abs(local.z) <= 0.5f + slack;
}

std::vector<RoadStrip> roadStrips(const LevelWorld& w) {
  std::vector<RoadStrip> out;
  const bool city = w.theme == LevelTheme::City;
  const float land = landBase(w);
  for (const Footprint& road : w.roads) {
    if (w.openEdges && road.bottom > land) {
      // The earth under a road with open edges, down to the land far below.
      glm::mat4 m(1.0f);
      // The sides are drawn in by 2 % from the road's, and the foot goes 0.5 m into the land: a
      // road bottom 7 m above it gets a 7.5 m block.
      const float inset = 0.98f, height = road.bottom - land + 0.5f;
      m[0] = glm::vec4(road.axisX.x, 0, road.axisX.y, 0) * (2 * road.half.x * inset);
      m[1] = glm::vec4(0, height, 0, 0);
      m[2] = glm::vec4(road.axisZ.x, 0, road.axisZ.y, 0) * (2 * road.half.y * inset);
      m[3] = glm::vec4(road.centre.x, road.bottom - height * 0.5f, road.centre.y, 1);
      out.push_back({RoadStrip::Embankment, m, road.centre, glm::length(road.half)});
    }
    for (int e = 0; e < 4; ++e) {
      const bool xSide = e < 2;  // the edges at ±half.x run along the box's z
      const float s = (e % 2) ? -1.0f : 1.0f;
      const Vec2 across = (xSide ? road.axisX : road.axisZ) * s;
      const Vec2 run = xSide ? road.axisZ : road.axisX;
      const float reach = xSide ? road.half.x : road.half.y;
      const float length = 2 * (xSide ? road.half.y : road.half.x);
      const Vec2 start = road.centre + across * reach - run * (length * 0.5f);
      // Walk the edge; each stretch with no road beyond it gets its kerb (and pavement).
      const int steps = std::max(1, int(length / kStep));
      // The count is rounded down, so a step is half a metre or a little more: 10.3 m makes 20
      // steps of 0.515 m.
      const float step = length / float(steps);
      int runFrom = -1;
      for (int i = 0; i <= steps; ++i) {
        // The probe sits a centimetre into the step it stands for, clear of the corner where the
        // edge starts.
        const Vec2 at = start + run * (i * step + (i == steps ? -0.01f : 0.01f));
        // In the city the far side of the pavement must be free too, or it would run onto a road
        // close by.
        const bool open = i < steps && !onOtherRoad(w, &road, at + across * 0.15f) &&
                          (!city || !onOtherRoad(w, &road, at + across * kPavementWidth));
        if (open && runFrom < 0) runFrom = i;
        // The last index is never open, so a run that reaches the end is closed there. On a 10 m
        // edge with steps 8 to 11 covered, the runs go from 0 to 4 m and from 6 to 10 m.
        if ((!open || i == steps) && runFrom >= 0) {
          const Vec2 a = start + run * (runFrom * step), b = start + run * (i * step);
          // Keeps tiny edges, and runs of no length, away from the division in strip().
          if (glm::length(b - a) > 0.4f) {
            out.push_back(strip(RoadStrip::Kerb, a, b, across, kKerbWidth * 0.5f, kKerbWidth,
                                road.top + kKerbProud, 0.2f));
            if (city)
              out.push_back(strip(RoadStrip::Pavement, a, b, across, -kPavementWidth * 0.5f,
                                  kPavementWidth, road.top + 0.02f, 0.5f));
          }
          runFrom = -1;
        }
      }
    }
  }
  for (const Footprint& bay : w.bays) {
    // Paint along the bay's four sides, just inside them, on the road under it.
    const float top = w.roadTop + 0.004f;
    for (int e = 0; e < 4; ++e) {
      const bool xSide = e < 2;
      const float s = (e % 2) ? -1.0f : 1.0f;
      const Vec2 across = (xSide ? bay.axisX : bay.axisZ) * s;
      const Vec2 run = xSide ? bay.axisZ : bay.axisX;
      const float reach = xSide ? bay.half.x : bay.half.y;
      const float half = xSide ? bay.half.y : bay.half.x;
      const Vec2 mid = bay.centre + across * reach;
      // Half a line's width inward puts the paint wholly inside the bay; its top is 4 mm above the
      // road so that the two faces do not coincide.
      out.push_back(strip(RoadStrip::BayLine, mid - run * half, mid + run * half, across,
                          kBayLineWidth * 0.5f, kBayLineWidth, top, 0.01f));
    }
  }
  return out;
}

}  // namespace curbside::render
