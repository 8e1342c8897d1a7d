// Things a car drives through to collect: each fits the 1.5 m pick-up box centred on the
// origin, faces +z, and is meant to spin about y.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
std::vector<vec2> star(int points, float outer, float inner) {
  std::vector<vec2> p;
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi / 2 + kPi * i / points, r = i % 2 ? inner : outer;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

Model coin() {
  Model model{"coin", Node{"coin", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  // A thick disc with bevelled rims, its faces towards +z and -z, a raised star on each.
  m.setTransform(glm::rotate(glm::mat4(1), kPi / 2, vec3(1, 0, 0)));
  lathe(m, "gold",
        {{0, -0.08f}, {0.5f, -0.08f}, {0.56f, -0.04f}, {0.56f, 0.04f}, {0.5f, 0.08f}, {0, 0.08f}},
        24);
  m.setTransform(glm::mat4(1));
  for (float side : {1.0f, -1.0f}) {
    cylinder(m, "gold_dark", {0, 0, side * 0.08f}, 2, side * 0.015f, 0.44f, 0.44f, 24);
    extrude(m, "gold", star(5, 0.3f, 0.13f), 2, side * 0.08f, side * 0.12f);
  }
  return model;
}

Model fuelCan() {
  Model model{"fuel_can", Node{"fuel_can", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  bevelBox(m, "fuel_red", {0, -0.05f, 0}, {0.7f, 0.9f, 0.32f}, 0.06f);
  for (float side : {1.0f, -1.0f}) {  // the pressed X on each broad face
    for (float a : {0.72f, -0.72f}) {
      m.setTransform(glm::translate(glm::mat4(1), vec3(0, -0.08f, side * 0.165f)) *
                     glm::rotate(glm::mat4(1), a, vec3(0, 0, 1)));
      box(m, "fuel_red_dark", {0, 0, 0}, {0.07f, 0.82f, 0.02f});
    }
  }
  m.setTransform(glm::mat4(1));
  // three-bar handle and the spout
  for (float x : {-0.22f, 0.0f, 0.22f}) box(m, "fuel_red", {x, 0.47f, 0}, {0.06f, 0.14f, 0.08f});
  bevelBox(m, "fuel_red", {-0.0f, 0.56f, 0}, {0.52f, 0.06f, 0.1f}, 0.02f);
  m.setTransform(glm::translate(glm::mat4(1), vec3(0.27f, 0.4f, 0)) *
                 glm::rotate(glm::mat4(1), -0.5f, vec3(0, 0, 1)));
  cylinder(m, "metal_dark", {0, 0, 0}, 1, 0.26f, 0.07f, 0.06f, 10);
  m.setTransform(glm::mat4(1));
  return model;
}

Model gunPickup() {
  Model model{"gun_pickup", Node{"gun_pickup", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  // A chunky blaster seen from its side, pointing +z: barrel, body, grip; a glowing
  // orange band so it reads as something to grab.
  std::vector<vec2> side = {{0.6f, 0.18f},    {0.6f, 0.02f},    {0.05f, 0.02f},  {-0.05f, -0.1f},
                            {-0.12f, -0.45f}, {-0.36f, -0.45f}, {-0.3f, -0.05f}, {-0.5f, -0.05f},
                            {-0.55f, 0.25f},  {0.2f, 0.25f}};
  extrude(m, "metal_dark", side, 0, -0.12f, 0.12f);
  cylinder(m, "metal_dark", {0, 0.1f, 0.6f}, 2, 0.12f, 0.07f, 0.07f, 10);
  cylinder(m, "accent_orange", {0, 0.1f, 0.68f}, 2, 0.04f, 0.09f, 0.09f, 10);
  box(m, "accent_orange", {0, 0.1f, -0.2f}, {0.26f, 0.1f, 0.5f});
  box(m, "accent_orange", {0, 0.28f, -0.05f}, {0.06f, 0.06f, 0.35f});  // the sight
  return model;
}
}  // namespace

std::vector<Model> pickups() { return {coin(), fuelCan(), gunPickup()}; }

}  // namespace modelgen
