// The world drawn around a parking mission, read from the "Parking" scene's own objects: the
// layouts it shows (their roads, water, bays, parked cars and people), the start positions
// the car sets off from, and the scene's ground plane, which the car may drive anywhere on.
// Each play mode has a look of its own; nothing here draws.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "render/world_layout.h"

namespace curbside::render {

/// The shown mission layouts and the look they are drawn with.
struct MissionLook {
  /// Every layout the scene shows: the play mode's own, and the first training layout,
  /// which stays in place whatever the mode.
  std::vector<const GameObject*> layouts;
  std::vector<const GameObject*> starts;  ///< each layout's start position, or null
  LevelTheme theme = LevelTheme::Grass;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  uint32_t seed = 0;
};

/// The mission layouts the scene shows, or nothing outside the parking missions. The look is
/// the play mode's: the mode furthest on among the shown layouts (the first training layout
/// shows in every mode).
std::optional<MissionLook> shownMission(const Engine& engine);
/// The world of those layouts: their roads, water and bays, their people and parked cars as
/// points to keep clear of, the car's way from each start through each bay, and the ground.
std::optional<LevelWorld> readMissionWorld(const Engine& engine, const MissionLook& look);

}  // namespace curbside::render
