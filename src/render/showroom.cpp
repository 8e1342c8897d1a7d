#include "render/showroom.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "render/scene_renderer.h"
#include "render/view.h"

namespace curbside::render {

namespace {

constexpr int kBox = 0, kCylinder = 1, kPlane = 3;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalf = 10;  // the room is the floor's 20 m square
constexpr float kHeight = 7;
constexpr float kTableRadius = 3.1f;
constexpr Color kFloor{0.2f, 0.21f, 0.24f, 1};
constexpr Color kCeiling{0.07f, 0.075f, 0.09f, 1};
constexpr Color kWallLow{0.5f, 0.52f, 0.56f, 1}, kWallHigh{0.16f, 0.17f, 0.2f, 1};
constexpr Color kStrip{0.85f, 0.92f, 1, 1};
constexpr Color kPool{0.42f, 0.41f, 0.4f, 1};  // the floor where the lamps light it most
constexpr Color kTable{0.13f, 0.135f, 0.15f, 1}, kRim{0.7f, 0.85f, 1, 1};
// Just short of opaque, which keeps the lamps out of the sun's shadow pass: the room is lit
// from above, and a lamp's shadow would lie on the floor as a smudge.
constexpr Color kHousing{0.1f, 0.1f, 0.11f, 0.985f}, kLens{1, 0.97f, 0.9f, 0.985f};

glm::mat4 at(const glm::mat4& frame, Vec3 position, Vec3 size) {
  return glm::scale(glm::translate(frame, position), size);
}

Color mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace

std::vector<RoomShape> showroomShapes(const GameObject& showroom, const GameObject& turntable) {
  std::vector<RoomShape> shapes;
  const glm::mat4 room = modelMatrix(showroom, {1, 1, 1});
  const glm::mat4 table = modelMatrix(turntable, {1, 1, 1});
  const Vec3 centre = glm::inverse(room) * glm::vec4(turntable.position(), 1);
  auto add = [&](const glm::mat4& m, Color c, bool glows, int mesh = kBox) {
    shapes.push_back({mesh, m, c, glows});
  };

  add(at(room, {0, 0, 0}, {kHalf * 2, 1, kHalf * 2}), kFloor, false, kPlane);
  add(glm::rotate(at(room, {0, kHeight, 0}, {kHalf * 2, 1, kHalf * 2}), kPi, {1, 0, 0}), kCeiling,
      true, kPlane);
  // Four walls, each a stack of bands from light at the floor to dark under the ceiling (a
  // studio's graded backdrop), with upright light strips and a glowing skirting line.
  constexpr int kBands = 6;
  for (int side = 0; side < 4; ++side) {
    const glm::mat4 wall =
        glm::translate(glm::rotate(room, side * kPi / 2, {0, 1, 0}), {0, 0, kHalf});
    for (int b = 0; b < kBands; ++b) {
      const float h = kHeight / kBands;
      // A plane faces +y; stood up it faces −z, into the room.
      add(glm::rotate(at(wall, {0, h * (b + 0.5f), 0}, {kHalf * 2, h, 1}), -kPi / 2, {1, 0, 0}),
          mixed(kWallLow, kWallHigh, b / float(kBands - 1)), true, kPlane);
    }
    add(at(wall, {0, 0.08f, -0.03f}, {kHalf * 2, 0.06f, 0.04f}), kStrip, true);
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
      add(at(wall, {x, kHeight * 0.55f, -0.03f}, {0.12f, kHeight * 0.7f, 0.04f}), kStrip, true);
  }
  // Three lamps over the car.
  for (int i = 0; i < 3; ++i) {
    const float a = i * 2 * kPi / 3 + 0.5f;
    const Vec3 lamp = centre + Vec3{std::cos(a) * 2.2f, kHeight - 0.6f, std::sin(a) * 2.2f};
    add(at(room, lamp, {0.7f, 0.5f, 0.7f}), kHousing, false, kCylinder);
    add(at(room, lamp - Vec3{0, 0.26f, 0}, {0.55f, 0.02f, 0.55f}), kLens, true, kCylinder);
    add(at(room, {lamp.x, kHeight - 0.35f, lamp.z}, {0.04f, 0.3f, 0.04f}), kHousing, false);
  }
  // The turntable, flush with the floor: a lit rim, a dark plate and marks that turn with it.
  add(at(room, centre + Vec3{0, 0.004f, 0},
         {kTableRadius * 2 + 0.25f, 0.02f, kTableRadius * 2 + 0.25f}),
      kRim, true, kCylinder);
  add(at(table, {0, 0.012f, 0}, {kTableRadius * 2, 0.02f, kTableRadius * 2}), kTable, false,
      kCylinder);
  for (int m = 0; m < 16; ++m) {
    const glm::mat4 spoke = glm::rotate(table, m * kPi / 8, {0, 1, 0});
    add(at(spoke, {0, 0.024f, kTableRadius - 0.3f}, {0.06f, 0.006f, 0.35f}), kRim, true);
  }
  // The pool of light the lamps leave round the turntable, fading out in steps. Opaque rings,
  // each a little above the next larger one and drawn before it, so that the floor under
  // them is shaded once and not blended over again and again (the software renderer's cost).
  constexpr int kPoolSteps = 3;
  for (int r = 0; r < kPoolSteps; ++r) {
    const float d = 2 * (kTableRadius + 0.7f + 1.3f * r);
    const Color c = mixed(kFloor, kPool, 1 - (r + 0.5f) / kPoolSteps);
    add(at(room, centre + Vec3{0, 0.009f - 0.0015f * r, 0}, {d, 0.001f, d}), c, false, kCylinder);
  }
  return shapes;
}

const GameObject* shownShowroom(const Engine& engine, const GameObject** turntable) {
  const GameObject* showroom = engine.find("Showroom");
  if (!showroom || !showroom->activeInHierarchy()) return nullptr;
  const GameObject* table = showroom->findChild("Car1");
  if (!table) return nullptr;
  *turntable = table;
  return showroom;
}

bool isShowroomFloor(const GameObject& o) {
  return o.name == "Floor" && o.parent() && o.parent()->name == "Showroom";
}

void SceneRenderer::addShowroom(const Engine& engine, const AddShape& add) {
  const GameObject* table = nullptr;
  const GameObject* showroom = shownShowroom(engine, &table);
  if (!showroom) return;
  for (const RoomShape& s : showroomShapes(*showroom, *table))
    add(s.mesh, s.model, s.color, s.glows ? kGlowing : kPlain);
}

}  // namespace curbside::render
