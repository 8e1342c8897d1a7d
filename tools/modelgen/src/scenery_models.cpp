// Scenery along the road. Each stands with its origin on the ground at the middle of its
// footprint; buildings and fences face +z, which the placer turns towards the road.
#include <glm/gtc/matrix_transform.hpp>

#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
Model treeRound() {
  Model model{"tree_round", Node{"tree_round", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  cylinder(m, "bark", {0, 0, 0}, 1, 2.4f, 0.22f, 0.16f, 7);
  blob(m, "leaves", {0, 3.3f, 0}, {1.6f, 1.4f, 1.6f}, 1, 0.12f, 11);
  blob(m, "leaves", {0.7f, 2.7f, 0.4f}, {0.9f, 0.8f, 0.9f}, 1, 0.12f, 12);
  blob(m, "leaves_light", {-0.6f, 4.1f, -0.2f}, {0.9f, 0.8f, 0.9f}, 1, 0.12f, 13);
  return model;
}

Model treePine() {
  Model model{"tree_pine", Node{"tree_pine", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  cylinder(m, "bark", {0, 0, 0}, 1, 1.4f, 0.2f, 0.16f, 7);
  float y = 1.0f, r = 1.7f;
  for (int i = 0; i < 3; ++i) {
    lathe(m, "leaves_dark", {{0, y}, {r, y}, {0, y + r * 1.3f}}, 9, i * 0.33f);
    y += r * 0.75f;
    r *= 0.75f;
  }
  return model;
}

Model treePoplar() {
  Model model{"tree_poplar", Node{"tree_poplar", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  cylinder(m, "bark", {0, 0, 0}, 1, 1.6f, 0.16f, 0.12f, 6);
  blob(m, "leaves_light", {0, 3.8f, 0}, {0.95f, 2.7f, 0.95f}, 1, 0.1f, 21);
  return model;
}

/// A grid of windows on a front at z, `floors` high from `y0`, across `width`, in the mesh's
/// current transform.
void windows(Mesh& m, float width, float z, float y0, int floors, float floorHeight, int across,
             const std::string& lit) {
  for (int f = 0; f < floors; ++f)
    for (int i = 0; i < across; ++i) {
      float x = -width / 2 + width * (i + 0.5f) / across;
      bool on = (f * 7 + i * 3) % 5 == 0;  // a few windows lit, in a fixed pattern
      box(m, on ? lit : "window", {x, y0 + floorHeight * (f + 0.5f), z},
          {width / across * 0.55f, floorHeight * 0.55f, 0.08f});
    }
}

/// Windows on both sides of a block `width` wide and `depth` deep, seen when the street turns.
void sideWindows(Mesh& m, float width, float depth, float y0, int floors, float floorHeight,
                 int across) {
  for (float turn : {kPi / 2, -kPi / 2}) {
    m.setTransform(glm::rotate(glm::mat4(1), turn, vec3(0, 1, 0)));
    windows(m, depth - 1, width / 2 + 0.02f, y0, floors, floorHeight, across, "window_lit");
  }
  m.setTransform(glm::mat4(1));
}

Model buildingShop() {
  // Two floors, 10 m wide: a shop window, door and awning on the ground floor.
  Model model{"building_shop", Node{"building_shop", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  box(m, "plaster_cream", {0, 3.5f, 0}, {10, 7, 8});
  box(m, "concrete", {0, 7.15f, 0}, {10.3f, 0.3f, 8.3f});
  box(m, "window", {-1.5f, 1.4f, 4.02f}, {5.5f, 2.0f, 0.06f});
  box(m, "trim", {3.2f, 1.2f, 4.02f}, {1.2f, 2.4f, 0.06f});
  m.setTransform(glm::translate(glm::mat4(1), vec3(-1.5f, 2.9f, 4.6f)) *
                 glm::rotate(glm::mat4(1), 0.35f, vec3(1, 0, 0)));
  for (int i = 0; i < 6; ++i)
    box(m, i % 2 ? "white" : "awning", {-3 + i + 0.5f, 0, 0}, {1, 0.08f, 1.3f});
  m.setTransform(glm::mat4(1));
  windows(m, 9, 4.02f, 3.6f, 1, 3.2f, 4, "window_lit");
  sideWindows(m, 10, 8, 3.6f, 1, 3.2f, 3);
  return model;
}

Model buildingBrick() {
  // Four floors of brick, 12 m wide, with a stone ledge between each floor.
  Model model{"building_brick", Node{"building_brick", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  box(m, "brick", {0, 6.5f, 0}, {12, 13, 10});
  for (int f = 1; f <= 4; ++f) box(m, "concrete", {0, f * 3.2f, 0}, {12.2f, 0.2f, 10.2f});
  box(m, "concrete", {0, 13.15f, 0}, {12.4f, 0.3f, 10.4f});
  windows(m, 11, 5.02f, 0, 4, 3.2f, 5, "window_lit");
  sideWindows(m, 12, 10, 0, 4, 3.2f, 4);
  return model;
}

Model buildingTower() {
  // An eight-floor block, 14 m wide, bands of glass between pale floors.
  Model model{"building_tower", Node{"building_tower", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  box(m, "plaster_blue", {0, 13, 0}, {14, 26, 12});
  for (int f = 0; f < 8; ++f) {
    float y = 1.6f + f * 3.1f;
    box(m, "window", {0, y, 0}, {14.06f, 1.5f, 12.06f});
  }
  box(m, "concrete", {0, 26.4f, 0}, {8, 0.8f, 6});  // a plant room on the roof
  return model;
}

Model lampPost() {
  // 5.5 m, the arm over +z (towards the road); the lamp's material "lamp" glows at night.
  Model model{"lamp_post", Node{"lamp_post", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  cylinder(m, "post", {0, 0, 0}, 1, 0.4f, 0.16f, 0.14f, 8);
  cylinder(m, "post", {0, 0, 0}, 1, 5.5f, 0.08f, 0.06f, 8);
  box(m, "post", {0, 5.45f, 0.6f}, {0.08f, 0.08f, 1.3f});
  Node& head = model.root.child("lamp_light", {0, 5.35f, 1.2f});
  bevelBox(head.mesh, "post", {0, 0.05f, 0}, {0.3f, 0.12f, 0.55f}, 0.03f);
  box(head.mesh, "lamp", {0, -0.03f, 0}, {0.24f, 0.04f, 0.46f});
  return model;
}

Model fence() {
  // A 2.5 m wooden section along x, posts at both ends, so sections join end to end.
  Model model{"fence", Node{"fence", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  for (float x : {-1.2f, 1.2f}) bevelBox(m, "wood", {x, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, 0.02f);
  for (float y : {0.4f, 0.9f}) box(m, "wood", {0, y, 0}, {2.5f, 0.12f, 0.05f});
  return model;
}

Model rock(const std::string& name, vec3 radii, unsigned seed) {
  Model model{name, Node{name, vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  blob(model.root.mesh, "rock", {0, radii.y * 0.6f, 0}, radii, 1, 0.22f, seed);
  return model;
}

Model cactus() {
  // A 3 m saguaro: a ribbed trunk and two arms that turn up, for the desert's roadside.
  Model model{"cactus", Node{"cactus", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  cylinder(m, "cactus", {0, 0, 0}, 1, 2.7f, 0.28f, 0.24f, 8);
  lathe(m, "cactus", {{0, 2.65f}, {0.24f, 2.65f}, {0.16f, 2.9f}, {0, 3.0f}}, 8);
  for (float side : {1.0f, -1.0f}) {
    const float y = side > 0 ? 1.1f : 1.5f, reach = side > 0 ? 0.75f : 0.6f;
    cylinder(m, "cactus", {side > 0 ? 0 : -reach, y, 0}, 0, reach, 0.15f, 0.15f, 6);
    cylinder(m, "cactus", {side * reach, y - 0.1f, 0}, 1, side > 0 ? 1.1f : 0.8f, 0.15f, 0.12f, 6);
  }
  return model;
}

Model guardrail() {
  // A 4 m steel section along x: a two-ridged beam on two posts, facing +z.
  Model model{"guardrail", Node{"guardrail", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  for (float x : {-1.5f, 1.5f}) box(m, "post", {x, 0.4f, -0.1f}, {0.1f, 0.8f, 0.1f});
  std::vector<vec2> profile = {{0, 0.5f},  {0.08f, 0.55f}, {0.08f, 0.6f},
                               {0, 0.65f}, {0.08f, 0.7f},  {0.08f, 0.75f},
                               {0, 0.8f},  {-0.03f, 0.8f}, {-0.03f, 0.5f}};
  std::vector<vec2> zy;
  for (vec2 p : profile) zy.push_back({p.x - 0.02f, p.y});
  extrude(m, "steel", zy, 0, -2, 2);
  return model;
}

Model kerb() {
  // A 1 m kerb stone along z with its road edge bevelled, striped for a race kerb's look.
  Model model{"kerb", Node{"kerb", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  bevelBox(m, "kerb_red", {0, 0.075f, -0.25f}, {0.3f, 0.15f, 0.5f}, 0.04f);
  bevelBox(m, "kerb_white", {0, 0.075f, 0.25f}, {0.3f, 0.15f, 0.5f}, 0.04f);
  return model;
}
}  // namespace

std::vector<Model> scenery() {
  return {treeRound(),
          treePine(),
          treePoplar(),
          buildingShop(),
          buildingBrick(),
          buildingTower(),
          lampPost(),
          fence(),
          rock("rock_a", {1.0f, 0.7f, 0.9f}, 31),
          rock("rock_b", {1.6f, 1.1f, 1.3f}, 47),
          guardrail(),
          kerb(),
          cactus()};
}

}  // namespace modelgen
