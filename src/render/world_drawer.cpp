#include "render/world_drawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/render_model.h"
#include "render/surface_kinds.h"
#include "render/world_footings.h"
#include "render/world_land.h"
#include "render/world_mission.h"

namespace curbside::render {

namespace {

constexpr int kBoxMesh = 0, kPlaneMesh = 3;
constexpr float kSkirtSize = 4000, kSkirtSnap = 50;

// The land's colours by theme (sRGB), and the lake's.
constexpr Color kGrass{0.42f, 0.62f, 0.30f, 1};
constexpr Color kShoreGrass{0.45f, 0.64f, 0.33f, 1};
constexpr Color kSandColor{0.88f, 0.74f, 0.52f, 1};
constexpr Color kCityGround{0.56f, 0.56f, 0.55f, 1};
constexpr Color kLakeWater{0.16f, 0.42f, 0.55f, 1};
constexpr Color kPavementColor{0.70f, 0.69f, 0.66f, 1};
constexpr Color kRedKerb{0.85f, 0.16f, 0.13f, 1};
constexpr Color kGreyKerb{0.62f, 0.62f, 0.60f, 1};
constexpr Color kEarth{0.55f, 0.45f, 0.34f, 1};
constexpr Color kPaint{0.86f, 0.86f, 0.84f, 1};

// The land's surface kind and colour by theme.
struct LandLook {
  int surface;
  Color color;
};

LandLook landLook(LevelTheme t) {
  switch (t) {
    case LevelTheme::City:
      return {kPaving, kCityGround};
    case LevelTheme::Desert:
      return {kSand, kSandColor};
    case LevelTheme::Lake:
      return {kShore, kShoreGrass};
    case LevelTheme::Grass:
      break;
  }
  return {kTerrain, kGrass};
}

bool inGroup(const GameObject& o, const char* group) {
  const GameObject* g = o.parent();
  return g && g->name == group && o.get<ShapeRenderer>() &&
         o.get<ShapeRenderer>()->kind == ShapeKind::Box;
}

float distance2d(Vec3 eye, Vec2 p) { return glm::length(Vec2{eye.x, eye.z} - p); }

// Whether a thing of radius `r` at `p`, `d` metres off, may show in the view: within the
// view's angle either side of where it looks, on the ground. Near things always pass, since
// a camera looking down sees what lies around its feet.
bool inView(const WorldDrawer::View& v, Vec2 p, float r, float d) {
  const Vec2 ahead{v.forward.x, v.forward.z};
  const float flat = glm::length(ahead);
  if (d < r + 25 || flat < 0.3f) return true;
  const Vec2 to = (p - Vec2{v.eye.x, v.eye.z}) / d;
  const float off = std::acos(std::clamp(glm::dot(to, ahead / flat), -1.0f, 1.0f));
  return off < v.halfAngle + std::asin(std::min(1.0f, r / d)) + 0.1f;
}

}  // namespace

bool WorldDrawer::update(const Engine& engine) {
  // Roads, walls and water never move, so the level is read again only when it changes.
  const LevelLook* look = engine.findObjectOfType<LevelLook>();
  // Without a level, a parking mission may be shown; the play mode shows another layout
  // when the scene wakes, and the world follows it.
  const std::optional<MissionLook> mission = look ? std::nullopt : shownMission(engine);
  std::vector<const GameObject*> layouts = mission ? mission->layouts : decltype(layouts){};
  if (look != look_ || (look && look->seed != lookSeed_) || layouts != missionLayouts_) {
    look_ = look;
    lookSeed_ = look ? look->seed : 0;
    missionLayouts_ = std::move(layouts);
    level_ = look      ? readLevelWorld(*look)
             : mission ? readMissionWorld(engine, *mission)
                       : std::nullopt;
    if (level_ && level_->fingerprint() != built_) stale_ = true;
  }
  return level_.has_value();
}

std::optional<int> WorldDrawer::surfaceFor(const GameObject& o, Color& color) const {
  if (!level_) return std::nullopt;
  if (!missionLayouts_.empty()) {
    // A mission's road and water are its layouts' own boxes.
    const bool own = o.parent() &&
                     std::find(missionLayouts_.begin(), missionLayouts_.end(), o.parent()) !=
                         missionLayouts_.end() &&
                     o.get<ShapeRenderer>() && o.get<ShapeRenderer>()->kind == ShapeKind::Box;
    if (own && o.name == "Road") return kAsphalt;
    if (!own || o.name != "Water") return std::nullopt;
    color.a = 1;
    return kWater;
  }
  if (inGroup(o, "Ground")) return kAsphalt;
  if (inGroup(o, "Water")) {
    color.a = 1;  // a lake's surface hides what lies under it
    return kWater;
  }
  if (inGroup(o, "Walls")) switch (level_->theme) {
      case LevelTheme::City:
        return kFrontage;
      case LevelTheme::Lake:
        return kBarrier;
      case LevelTheme::Grass:
      case LevelTheme::Desert:
        return kGuardrail;
    }
  return std::nullopt;
}

bool WorldDrawer::replaces(const GameObject& o) const {
  return level_ && o.name == "Ground" && !o.parent() && o.get<ShapeRenderer>() &&
         o.get<ShapeRenderer>()->kind == ShapeKind::Plane;
}

void WorldDrawer::rebuild(const Sink& sink) {
  const LevelWorld& w = *level_;
  std::vector<LandTile> land = landTiles(w);
  tiles_.clear();
  for (size_t i = 0; i < land.size(); ++i) {
    if (i == slots_.size())
      slots_.push_back(sink.upload(land[i].mesh, -1));
    else
      sink.upload(land[i].mesh, slots_[i]);
    tiles_.push_back({land[i].centre, land[i].radius, slots_[i]});
  }
  // Slots a bigger level used before hold nothing now.
  for (size_t i = land.size(); i < slots_.size(); ++i) sink.upload({}, slots_[i]);
  strips_ = roadStrips(w);
  const std::vector<RoadStrip> footings = wallFootings(w, strips_);
  strips_.insert(strips_.end(), footings.begin(), footings.end());
  props_ = placeScenery(w);
  built_ = w.fingerprint();
  stale_ = false;
}

void WorldDrawer::emit(const View& view, Reach reach, const Sink& sink) {
  const Vec3 eye = view.eye;
  if (!level_) return;
  if (stale_) rebuild(sink);
  const LevelWorld& w = *level_;
  const float base = landBase(w);
  const glm::mat4 raised = glm::translate(glm::mat4(1.0f), Vec3{0, base, 0});
  const auto [surface, colour] = landLook(w.theme);
  for (const Tile& t : tiles_) {
    const float d = distance2d(eye, t.centre);
    if (d < reach.land + t.radius && inView(view, t.centre, t.radius, d))
      sink.add(t.slot, raised, colour, surface, false);
  }
  // Past the shaped land a flat skirt (on a lake level, the lake) to the horizon, moved with
  // the eye in steps so its pattern stays put.
  const bool lake = w.theme == LevelTheme::Lake;
  const Vec3 at{std::round(eye.x / kSkirtSnap) * kSkirtSnap, lake ? lakeLevel(w) : base - 0.3f,
                std::round(eye.z / kSkirtSnap) * kSkirtSnap};
  const glm::mat4 skirt =
      glm::scale(glm::translate(glm::mat4(1.0f), at), Vec3{kSkirtSize, 1, kSkirtSize});
  sink.add(kPlaneMesh, skirt, lake ? kLakeWater : colour, lake ? kWater : surface, false);

  const bool city = w.theme == LevelTheme::City;
  for (const RoadStrip& s : strips_) {
    const float centre = distance2d(eye, s.centre), d = centre - s.radius;
    if (d > reach.props || !inView(view, s.centre, s.radius, centre)) continue;
    if (s.kind == RoadStrip::Embankment)
      sink.add(kBoxMesh, s.model, kEarth, kPlain, d < reach.shadows);
    else if (s.kind == RoadStrip::Footing)  // a low one hides in the wall's own shadow
      sink.add(kBoxMesh, s.model, kEarth, kPlain, d < reach.shadows && s.model[1].y > 1);
    else if (s.kind == RoadStrip::BayLine)
      sink.add(kBoxMesh, s.model, kPaint, kPlain, false);
    else if (s.kind == RoadStrip::Pavement)
      sink.add(kBoxMesh, s.model, kPavementColor, kPaving, false);  // flat: no shadow to cast
    else
      sink.add(kBoxMesh, s.model, city ? kGreyKerb : kRedKerb, city ? kPlain : kKerb, false);
  }
  // Nearest first, so the software renderer's depth test spares what they hide.
  near_.clear();
  for (size_t i = 0; i < props_.size(); ++i) {
    const Prop& p = props_[i];
    const Vec2 at{p.position.x, p.position.z};
    const float centre = distance2d(eye, at), d = centre - p.radius;
    // Behind the camera only what may cast a shadow into its view.
    if (d < reach.props && (d < reach.shadows || inView(view, at, p.radius, centre)))
      near_.push_back({d, int(i)});
  }
  std::sort(near_.begin(), near_.end());
  for (const auto& [d, i] : near_) {
    const Prop& p = props_[size_t(i)];
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
    m = glm::rotate(m, p.heading, Vec3{0, 1, 0});
    if (p.block.y > 0 && d > reach.blocks) {
      m = glm::scale(glm::translate(m, Vec3{0, p.block.y * 0.5f, 0}), p.block);
      sink.add(kBoxMesh, m, p.blockColor, kBlock, d < reach.shadows);
      continue;
    }
    sink.addModel(p.model, glm::scale(m, Vec3{p.scale}), d < reach.shadows);
  }
}

}  // namespace curbside::render
