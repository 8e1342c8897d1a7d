#include "render/world_mission.h"

#include "engine/ui/render_model.h"
#include "gameplay/parking/levels_positions.h"
#include "gameplay/parking/parking_in_out_checker.h"

namespace curbside::render {

namespace {

// Training on a grass field, the career's fares in town, the time trial out in the desert.
constexpr LevelTheme kModeThemes[] = {LevelTheme::Grass, LevelTheme::City, LevelTheme::Desert};

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// The scene's ground plane, a root named "Ground".
std::optional<Footprint> groundOf(const Engine& engine) {
  for (const auto& root : engine.roots())
    if (const auto* shape = root->get<ShapeRenderer>();
        shape && root->name == "Ground" && shape->kind == ShapeKind::Plane) {
      Footprint g = footprintOf(*root, shape->size);
      g.top = g.bottom = root->position().y;
      return g;
    }
  return std::nullopt;
}

}  // namespace

std::optional<MissionLook> shownMission(const Engine& engine) {
  // The missions' layouts hang off a root of their own, so the roots are all there is to
  // search: a level's scene, which has none, pays next to nothing for this.
  for (const auto& root : engine.roots()) {
    const auto* positions = root->get<levels_positions>();
    if (!positions || !root->activeInHierarchy()) continue;
    const std::vector<Ref<GameObject>>* layouts[] = {
        &positions->levelsMode1, &positions->levelsMode2, &positions->levelsMode3};
    const std::vector<Ref<GameObject>>* starts[] = {
        &positions->startpositionsM1, &positions->startpositionsM2, &positions->startpositionsM3};
    MissionLook look;
    for (int mode = 0; mode < 3; ++mode)
      for (size_t i = 0; i < layouts[mode]->size(); ++i) {
        const GameObject* layout = (*layouts[mode])[i].get();
        if (!layout || !layout->activeInHierarchy()) continue;
        look.layouts.push_back(layout);
        look.starts.push_back(i < starts[mode]->size() ? (*starts[mode])[i].get() : nullptr);
        look.theme = kModeThemes[mode];
        look.seed = 7001u + 101u * uint32_t(mode) + uint32_t(i);
      }
    if (!look.layouts.empty()) return look;
  }
  return std::nullopt;
}

std::optional<LevelWorld> readMissionWorld(const Engine& engine, const MissionLook& look) {
  LevelWorld w;
  w.theme = look.theme;
  w.timeOfDay = look.timeOfDay;
  w.seed = look.seed;
  w.ground = groundOf(engine);
  if (!w.ground) return std::nullopt;
  for (size_t i = 0; i < look.layouts.size(); ++i) {
    // The car's way: from the start, through the guide arrow, into each bay in turn.
    std::vector<Vec2> way;
    if (look.starts[i]) way.push_back(flat(look.starts[i]->position()));
    for (const auto& child : look.layouts[i]->children()) {
      const GameObject& o = *child;
      const auto* shape = o.get<ShapeRenderer>();
      if (!shape) continue;
      const bool box = shape->kind == ShapeKind::Box;
      if (box && o.name == "Road") {
        w.roads.push_back(footprintOf(o, shape->size));
      } else if (box && o.name == "Water") {
        w.water.push_back(footprintOf(o, shape->size));
      } else if (box && o.get<ParkingInOutChecker>()) {
        w.bays.push_back(footprintOf(o, shape->size));
        way.push_back(flat(o.position()));
      } else if (box && o.name == "Arrow") {
        way.push_back(flat(o.position()));
      } else {
        w.routes.push_back({flat(o.position())});  // a parked car or someone standing
      }
    }
    w.routes.push_back(std::move(way));
  }
  if (w.roads.empty()) return std::nullopt;
  fitToRoads(w);
  return w;
}

}  // namespace curbside::render
