/*
 * Reduces a level's scene objects to flat footprints and polylines, and measures distances to
 * them. Reading starts at the look, goes up to its object's parent, collects boxes and mover lines
 * by group name, and fits the bounds last, because they come from the roads. The distance queries
 * scan a whole list and start from the largest float, so an empty list reads as infinitely far and
 * blocks nothing.
 */
#include "render/world_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/ui/render_model.h"
#include "gameplay/track/traffic_route.h"

namespace curbside::render {

namespace {

// The world's z becomes the y of a Vec2, here and in everything that takes ground points.
Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// The shaped boxes under one group of the level root ("Ground", "Walls", "Water").
std::vector<Footprint> boxesIn(const GameObject& root, const char* group) {
  std::vector<Footprint> out;
  const GameObject* g = root.findChild(group);
  if (!g) return out;
  for (const auto& child : g->children())
    if (const auto* shape = child->get<ShapeRenderer>())
      if (shape->kind == ShapeKind::Box) out.push_back(footprintOf(*child, shape->size));
  return out;
}

// A child without a route gives a one-point line. A route without points gives an empty line,
// which routeDistance() passes over.
void addMovers(const GameObject& root, const char* group, std::vector<std::vector<Vec2>>& out) {
  const GameObject* g = root.findChild(group);
  if (!g) return;
  for (const auto& child : g->children()) {
    std::vector<Vec2> line;
    if (const auto* route = child->get<TrafficRoute>()) {
      for (Vec3 p : route->points) line.push_back(flat(p));
      if (line.size() > 1) line.push_back(line.front());  // the loop closes
    } else {
      line.push_back(flat(child->position()));  // parked or standing
    }
    out.push_back(std::move(line));
  }
}

float nearest(const std::vector<Footprint>& boxes, Vec2 p) {
  float best = std::numeric_limits<float>::max();
  for (const Footprint& b : boxes) best = std::min(best, b.distance(p));
  return best;
}

}  // namespace

// Takes the box as upright: its height range is half of size.y either side of the position,
// whatever the object's tilt.
Footprint footprintOf(const GameObject& o, Vec3 size) {
  Footprint b;
  const Vec3 c = o.position();
  b.centre = flat(c);
  b.half = {size.x * 0.5f, size.z * 0.5f};
  const Vec2 x = flat(o.right()), z = flat(o.forward());
  // An axis that points straight up or down flattens to nearly nothing, and normalizing that would
  // give NaN, so a world axis stands in.
  b.axisX = glm::length(x) > 1e-4f ? glm::normalize(x) : Vec2{1, 0};
  b.axisZ = glm::length(z) > 1e-4f ? glm::normalize(z) : Vec2{0, 1};
  b.top = c.y + size.y * 0.5f;
  b.bottom = c.y - size.y * 0.5f;
  return b;
}

// Reads the first road unchecked, so the list must not be empty; readLevelWorld() returns early in
// that case.
void fitToRoads(LevelWorld& w) {
  w.roadTop = w.roads.front().top;
  w.low = w.high = w.roads.front().centre;
  for (const Footprint& b : w.roads) {
    w.roadTop = std::min(w.roadTop, b.top);
    // Half the diagonal covers the box at any turn: halves of 3 and 4 m widen the bounds by 5 m
    // around its centre.
    const float r = glm::length(b.half);
    w.low = glm::min(w.low, b.centre - Vec2{r, r});
    w.high = glm::max(w.high, b.centre + Vec2{r, r});
  }
}

Vec2 Footprint::local(Vec2 p) const {
  const Vec2 d = p - centre;
  return {glm::dot(d, axisX), glm::dot(d, axisZ)};
}

Vec2 Footprint::world(Vec2 l) const { return centre + axisX * l.x + axisZ * l.y; }

float Footprint::distance(Vec2 p) const {
  const Vec2 l = local(p);
  // Negative parts mean inside along that axis and count as 0. With half {5, 2}, a local point {8,
  // 6} is {3, 4} outside, so 5 m away.
  const Vec2 out = glm::max(glm::abs(l) - half, Vec2{0, 0});
  return glm::length(out);
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point between the ends; a segment of no length is measured to `a`
  // instead of dividing by zero.
  const float t = len2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float LevelWorld::roadDistance(Vec2 p) const { return nearest(roads, p); }
float LevelWorld::waterDistance(Vec2 p) const { return nearest(water, p); }
float LevelWorld::wallDistance(Vec2 p) const { return nearest(walls, p); }

float LevelWorld::routeDistance(Vec2 p) const {
  float best = std::numeric_limits<float>::max();
  for (const auto& line : routes) {
    // A lone point has no segment for the loop below, so it is measured directly.
    if (line.size() == 1) best = std::min(best, glm::length(p - line[0]));
    for (size_t i = 1; i < line.size(); ++i)
      best = std::min(best, segmentDistance(p, line[i - 1], line[i]));
  }
  return best;
}

// The order of the boxes counts as well as their values, since each step multiplies what came
// before.
uint64_t LevelWorld::fingerprint() const {
  uint64_t h = 1469598103934665603ull ^ seed;
  const auto mix = [&h](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (const auto* list : {&roads, &walls, &water, &bays})
    for (const Footprint& b : *list) {
      mix(b.centre.x), mix(b.centre.y), mix(b.half.x), mix(b.half.y), mix(b.axisX.x), mix(b.top);
    }
  // The factor of ten keeps theme and time of day apart as long as theme values stay below ten.
  mix(float(theme) + 10 * float(timeOfDay));
  return h;
}

std::optional<LevelWorld> readLevelWorld(const Engine& engine) {
  const LevelLook* look = engine.findObjectOfType<LevelLook>();
  if (!look) return std::nullopt;
  return readLevelWorld(*look);
}

std::optional<LevelWorld> readLevelWorld(const LevelLook& lookOf) {
  const LevelLook* look = &lookOf;
  // The groups are looked up beside the look's own object, so without a parent there is nothing to
  // read.
  if (!look->gameObject().parent()) return std::nullopt;
  const GameObject& root = *look->gameObject().parent();
  LevelWorld w;
  w.theme = look->theme;
  w.timeOfDay = look->timeOfDay;
  w.seed = look->seed;
  w.roads = boxesIn(root, "Ground");
  if (w.roads.empty()) return std::nullopt;
  w.walls = boxesIn(root, "Walls");
  w.water = boxesIn(root, "Water");
  if (!look->route.empty()) {
    std::vector<Vec2> bot;
    for (Vec3 p : look->route) bot.push_back(flat(p));
    w.routes.push_back(std::move(bot));
  }
  addMovers(root, "Traffic", w.routes);
  addMovers(root, "Pedestrians", w.routes);
  // Walled roads have a wall along each side; fewer walls than roads leaves edges open.
  w.openEdges = w.walls.size() < w.roads.size();
  fitToRoads(w);
  return w;
}

}  // namespace curbside::render
