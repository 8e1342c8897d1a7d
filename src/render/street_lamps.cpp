#include "render/street_lamps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/ui/render_model.h"
#include "gameplay/track/traffic_route.h"
#include "render/view.h"
#include "render/world_land.h"
#include "render/world_roads.h"

namespace curbside::render {

namespace {

constexpr float kSpacing = 25;             // along a side, metres
constexpr float kJitter = 2;               // along, either way
constexpr float kBeyondEdge = 1.0f;        // the usual stand off the road's edge
constexpr float kBehindWall = 1.7f;        // where a wall stands at the edge, just behind it
constexpr float kFootRadius = 0.35f;       // the post's foot and a little room
constexpr float kFewestApart = 12;         // posts of neighbouring boxes never crowd together
constexpr float kSink = 0.3f;              // the foot goes a little into the land below the road
constexpr float kBehindWallJitter = 0.2f;  // outwards
constexpr float kGroundReach = 0.5f;       // ground this near the foot's height holds it
static_assert(kBehindWall + kBehindWallJitter <= kLampMostBeyondEdge, "posts keep near the edge");

/// A small generator of the seed's numbers, the same on every platform.
class Draws {
 public:
  explicit Draws(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  float unit() {  // 0 … 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ % 10000u) / 10000.0f;
  }

 private:
  uint32_t state_;
};

float flatDistanceToLine(Vec3 p, const std::vector<Vec3>& route) {
  const glm::vec2 q{p.x, p.z};
  float best = INFINITY;
  for (size_t i = 0; i < route.size(); ++i) {
    const glm::vec2 a{route[i].x, route[i].z};
    const glm::vec2 b = i + 1 < route.size() ? glm::vec2{route[i + 1].x, route[i + 1].z} : a;
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(q - (a + ab * t)));
  }
  return best;
}

bool onAny(const std::vector<FlatBox>& boxes, Vec3 p, float margin) {
  return std::any_of(boxes.begin(), boxes.end(),
                     [&](const FlatBox& b) { return b.covers(p, margin); });
}

bool numbered(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  return std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The box a matrix makes of the unit box.
FlatBox flatBoxOf(const glm::mat4& m) {
  const Vec3 x{m[0].x, 0, m[0].z}, z{m[2].x, 0, m[2].z};
  const float lx = glm::length(x), lz = glm::length(z);
  const float top = m[3].y + 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
  return {
      Vec3(m[3]), lx > 0 ? x / lx : Vec3{1, 0, 0}, lz > 0 ? z / lz : Vec3{0, 0, 1}, lx / 2, lz / 2,
      top};
}

FlatBox flatBoxOf(const GameObject& object, Vec3 size) {
  return flatBoxOf(modelMatrix(object, size));
}

}  // namespace

bool FlatBox::covers(Vec3 p, float margin) const {
  const Vec3 d{p.x - centre.x, 0, p.z - centre.z};
  return std::abs(glm::dot(d, axisX)) <= halfX + margin &&
         std::abs(glm::dot(d, axisZ)) <= halfZ + margin;
}

std::vector<LampPost> placeLampPosts(const LampGround& ground) {
  std::vector<LampPost> posts;
  // Beyond an open edge the land lies metres down: a post there would stand on nothing.
  const auto grounded = [&](Vec3 p) {
    if (std::abs(ground.landTop - p.y) <= kGroundReach) return true;
    return std::any_of(ground.footings.begin(), ground.footings.end(), [&](const FlatBox& f) {
      return f.covers(p, -kFootRadius) && std::abs(f.top - p.y) <= kGroundReach;
    });
  };
  const auto clear = [&](Vec3 p) {
    if (onAny(ground.roads, p, kFootRadius) || onAny(ground.water, p, kFootRadius)) return false;
    if (!grounded(p)) return false;
    if (flatDistanceToLine(p, ground.route) < kLampRouteClearance + kFootRadius) return false;
    for (const std::vector<Vec3>& round : ground.rounds)
      if (flatDistanceToLine(p, round) < kLampRoundClearance + kFootRadius) return false;
    return std::none_of(posts.begin(), posts.end(), [&](const LampPost& other) {
      return glm::length(glm::vec2{other.base.x - p.x, other.base.z - p.z}) < kFewestApart;
    });
  };
  for (size_t i = 0; i < ground.roads.size(); ++i) {
    const FlatBox& road = ground.roads[i];
    Draws draws(ground.seed ^ uint32_t(i * 7919u));
    // All four sides: a road's own (along its heading) are usually its long ones, but a
    // bend is made of short boxes wider than they are long. The ends that meet the next
    // box are refused below, as they lie on it.
    for (const bool alongZ : {true, false}) {
      const Vec3 along = alongZ ? road.axisZ : road.axisX;
      const Vec3 across = alongZ ? road.axisX : road.axisZ;
      const float halfAlong = alongZ ? road.halfZ : road.halfX;
      const float halfAcross = alongZ ? road.halfX : road.halfZ;
      const float phase = draws.unit() * kSpacing;
      for (float side : {-1.0f, 1.0f}) {
        // The two sides take turns, half a spacing apart.
        const float first = -halfAlong + std::fmod(phase + (side > 0 ? kSpacing / 2 : 0), kSpacing);
        for (float t = first; t <= halfAlong; t += kSpacing) {
          const float at = std::clamp(t + (draws.unit() * 2 - 1) * kJitter, -halfAlong, halfAlong);
          const auto standing = [&](float beyond) {
            Vec3 p = road.centre + along * at + across * (side * (halfAcross + beyond));
            p.y = road.top - kSink;
            return p;
          };
          Vec3 base = standing(kBeyondEdge + draws.unit() * 0.3f);
          if (onAny(ground.walls, base, kFootRadius))
            base = standing(kBehindWall + draws.unit() * kBehindWallJitter);
          if (onAny(ground.walls, base, kFootRadius) || !clear(base)) continue;
          const Vec3 toRoad = -across * side;
          posts.push_back({base, glm::degrees(std::atan2(toRoad.x, toRoad.z))});
        }
      }
    }
  }
  return posts;
}

bool hasStreetLamps(LevelTheme theme, TimeOfDay time) {
  return time != TimeOfDay::Day || theme == LevelTheme::City;
}

LampGround lampGroundOf(const Engine& engine, const LevelLook& look) {
  LampGround g;
  g.route = look.route;
  g.seed = look.seed;
  if (const std::optional<LevelWorld> world = readLevelWorld(look)) {
    g.landTop = landBase(*world);
    // Where the land lies just under the roads it holds every post; over open edges only
    // the pavements can.
    if (world->openEdges)
      for (const RoadStrip& strip : roadStrips(*world))
        if (strip.kind == RoadStrip::Pavement) g.footings.push_back(flatBoxOf(strip.model));
  }
  engine.forEachActive([&](GameObject& o) {
    if (const auto* round = o.get<TrafficRoute>(); round && !round->points.empty()) {
      g.rounds.push_back(round->points);
      g.rounds.back().push_back(round->points.front());
    }
    const auto* shape = o.get<ShapeRenderer>();
    if (!shape || shape->kind != ShapeKind::Box) return true;
    if (numbered(o.name, "Ground"))
      g.roads.push_back(flatBoxOf(o, shape->size));
    else if (numbered(o.name, "Wall"))
      g.walls.push_back(flatBoxOf(o, shape->size));
    else if (numbered(o.name, "Water"))
      g.water.push_back(flatBoxOf(o, shape->size));
    return true;
  });
  return g;
}

const std::vector<LampPost>& StreetLamps::of(const Engine& engine, const LevelLook* look) {
  if (!look || !hasStreetLamps(look->theme, look->timeOfDay)) {
    look_ = nullptr;
    posts_.clear();
    return posts_;
  }
  if (look != look_ || look->seed != seed_) {
    look_ = look;
    seed_ = look->seed;
    posts_ = placeLampPosts(lampGroundOf(engine, *look));
  }
  return posts_;
}

}  // namespace curbside::render
