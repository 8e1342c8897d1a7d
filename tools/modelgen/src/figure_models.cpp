// The pedestrian: a jointed figure 1.8 m tall whose collision box (0.6 x 1.8 x 0.6 m) is
// centred on the origin, so the feet are at y = -0.9. Legs hang from hip pivots and arms from
// shoulder pivots; rotating those nodes about x swings them for walking.
#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
constexpr float kHipY = 0.0f, kShoulderY = 0.47f;

Model pedestrian() {
  Model model{"pedestrian", Node{"pedestrian", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Node& torso = model.root.child("torso");
  bevelBox(torso.mesh, "shirt", {0, 0.25f, 0}, {0.46f, 0.56f, 0.26f}, 0.06f);
  bevelBox(torso.mesh, "trousers", {0, 0.02f, 0}, {0.42f, 0.14f, 0.24f}, 0.04f);
  cylinder(torso.mesh, "skin", {0, 0.52f, 0}, 1, 0.1f, 0.06f, 0.06f, 8);
  Node& head = model.root.child("head", {0, 0.72f, 0});
  blob(head.mesh, "skin", {0, 0, 0}, {0.13f, 0.15f, 0.14f}, 1, 0, 1);
  blob(head.mesh, "hair", {0, 0.05f, -0.02f}, {0.14f, 0.12f, 0.14f}, 1, 0, 2);
  // a nose, so the figure's facing is clear
  box(head.mesh, "skin", {0, 0, 0.14f}, {0.04f, 0.05f, 0.04f});

  for (float side : {1.0f, -1.0f}) {  // left is +x
    Node& leg = model.root.child(side > 0 ? "leg_l" : "leg_r", {side * 0.11f, kHipY, 0});
    bevelBox(leg.mesh, "trousers", {0, -0.4f, 0}, {0.17f, 0.8f, 0.19f}, 0.04f);
    bevelBox(leg.mesh, "shoes", {0, -0.85f, 0.04f}, {0.17f, 0.1f, 0.28f}, 0.03f);
    Node& arm = model.root.child(side > 0 ? "arm_l" : "arm_r", {side * 0.29f, kShoulderY, 0});
    bevelBox(arm.mesh, "shirt", {0, -0.12f, 0}, {0.13f, 0.28f, 0.14f}, 0.03f);
    bevelBox(arm.mesh, "skin", {0, -0.4f, 0}, {0.1f, 0.3f, 0.11f}, 0.03f);
    blob(arm.mesh, "skin", {0, -0.58f, 0}, vec3(0.06f), 0, 0, 3);
  }
  return model;
}
}  // namespace

std::vector<Model> figures() { return {pedestrian()}; }

}  // namespace modelgen
