// The garage's showroom as the window draws it, derived from the garage scene's objects
// ("Showroom", its "Floor" and its turntable "Car1"): a closed studio room with a polished
// floor, softly graded walls with light strips, lamps over the car casting soft pools of
// light, and a turntable under the car that turns with it. Nothing here is a scene object.
#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/engine.h"

namespace curbside::render {

/// One shape of the room: a mesh (0 box, 1 cylinder, 2 sphere, 3 plane), where it stands,
/// its sRGB colour (alpha below 1: see-through) and whether it glows in its own colour.
struct RoomShape {
  int mesh;
  glm::mat4 model;
  Color color;
  bool glows;
};

/// The room's shapes around the turntable `turntable` stands on (a root of the showroom);
/// the ones fixed to the turntable turn with it.
std::vector<RoomShape> showroomShapes(const GameObject& showroom, const GameObject& turntable);

/// The showroom root that is shown now, with its turntable; null where the scene has none.
const GameObject* shownShowroom(const Engine& engine, const GameObject** turntable);

/// The showroom's own floor object, drawn by the room instead.
bool isShowroomFloor(const GameObject& o);

}  // namespace curbside::render
