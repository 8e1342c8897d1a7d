// The course's markers. Gates stand on the road with their origin on the road surface at
// the gate's middle; they are 12 m wide as made, and their posts and banner are separate nodes
// so the renderer can set any width without stretching the posts.
#include <glm/gtc/matrix_transform.hpp>

#include "models.h"
#include "shapes.h"

namespace modelgen {

namespace {
constexpr float kGateHalfWidth = 6.0f;
constexpr float kGateHeight = 4.4f;

void gatePosts(Node& root, const std::string& stripe) {
  for (float side : {1.0f, -1.0f}) {  // left is +x
    Node& post = root.child(side > 0 ? "post_l" : "post_r", {side * kGateHalfWidth, 0, 0});
    bevelBox(post.mesh, "post", {0, 0.15f, 0}, {0.8f, 0.3f, 0.8f}, 0.06f);
    for (int i = 0; i < 7; ++i)
      box(post.mesh, i % 2 ? "white" : stripe, {0, 0.3f + 0.6f * (i + 0.5f), 0},
          {0.4f, 0.6f, 0.4f});
  }
}

Model checkpointGate() {
  Model model{"checkpoint_gate", Node{"checkpoint_gate", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  gatePosts(model.root, "checkpoint");
  Node& banner = model.root.child("banner", {0, kGateHeight, 0});
  bevelBox(banner.mesh, "checkpoint", {0, 0, 0}, {kGateHalfWidth * 2, 0.7f, 0.25f}, 0.06f);
  // white chevrons on both faces point the way through (+z is the way on)
  for (float face : {1.0f, -1.0f})
    for (int i = -4; i <= 4; ++i)
      for (float s : {-1.0f, 1.0f}) {
        banner.mesh.setTransform(
            glm::translate(glm::mat4(1), vec3(i * 1.2f + s * 0.12f, 0, face * 0.13f)) *
            glm::rotate(glm::mat4(1), s * 0.7f, vec3(0, 0, 1)));
        box(banner.mesh, "white", {0, 0, 0}, {0.1f, 0.4f, 0.02f});
      }
  banner.mesh.setTransform(glm::mat4(1));
  return model;
}

Model finishGate() {
  Model model{"finish_gate", Node{"finish_gate", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  gatePosts(model.root, "black");
  Node& banner = model.root.child("banner", {0, kGateHeight, 0});
  const int columns = 24, rows = 3;
  const float cell = kGateHalfWidth * 2 / columns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      box(banner.mesh, (r + c) % 2 ? "white" : "black",
          {-kGateHalfWidth + cell * (c + 0.5f), cell * (r - 1), 0}, {cell, cell, 0.2f});
  bevelBox(banner.mesh, "post", {0, cell * 1.5f + 0.06f, 0}, {kGateHalfWidth * 2, 0.12f, 0.26f},
           0.03f);
  bevelBox(banner.mesh, "post", {0, -cell * 1.5f - 0.06f, 0}, {kGateHalfWidth * 2, 0.12f, 0.26f},
           0.03f);
  return model;
}

Model spinnerBarrier() {
  // 4 x 1 x 1 m centred on the origin, as a spinner's box is; the stripes run across its length.
  Model model{"spinner_barrier", Node{"spinner_barrier", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  const int stripes = 8;
  for (int i = 0; i < stripes; ++i)
    bevelBox(m, i % 2 ? "white" : "stripe_red", {-2 + 0.5f * (i + 0.5f), 0, 0}, {0.5f, 0.9f, 0.9f},
             0.05f);
  cylinder(m, "post", {0, 0.45f, 0}, 1, 0.15f, 0.25f, 0.2f, 12);
  return model;
}

Model boostPad() {
  // A plate 12 m across and 3 m long lying on the road, origin on the road at its middle,
  // with glowing chevrons pointing +z.
  Model model{"boost_pad", Node{"boost_pad", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  bevelBox(m, "pad", {0, 0.03f, 0}, {12, 0.06f, 3}, 0.03f);
  std::vector<vec2> chevron = {{-0.9f, -0.5f}, {0, 0.4f}, {0.9f, -0.5f},
                               {0.9f, 0.0f},   {0, 0.9f}, {-0.9f, 0.0f}};
  for (int i = -2; i <= 2; ++i) {
    std::vector<vec2> c;
    for (vec2 p : chevron) c.push_back({p.x + i * 2.4f, p.y - 0.3f});
    extrude(m, "boost", c, 1, 0.06f, 0.09f);
  }
  return model;
}

Model endZone() {
  // 8 m wide and 2 m deep on the road, origin on the road at its middle: a glowing floor
  // strip with white edges and a short flag post at each end.
  Model model{"end_zone", Node{"end_zone", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Mesh& m = model.root.mesh;
  box(m, "end_zone", {0, 0.03f, 0}, {8, 0.06f, 2});
  for (float z : {-0.95f, 0.95f}) box(m, "white", {0, 0.065f, z}, {8, 0.01f, 0.1f});
  for (float x : {-3.7f, 3.7f}) {
    cylinder(m, "post", {x, 0, 0}, 1, 2.4f, 0.06f, 0.06f, 8);
    std::vector<vec2> flag = {{0, 0}, {0, 0.7f}, {0.9f, 0.35f}};
    std::vector<vec2> at;
    for (vec2 p : flag) at.push_back({x + (x > 0 ? -p.x : p.x), 1.7f + p.y});
    extrude(m, "end_zone", at, 2, -0.02f, 0.02f);
  }
  return model;
}

Model guideArrow() {
  // A bold arrow pointing +z (the way to go), 2 m across and 2 m long, floating; origin at
  // its centre.
  Model model{"guide_arrow", Node{"guide_arrow", vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  std::vector<vec2> arrow = {{-0.4f, -1}, {0.4f, -1}, {0.4f, 0}, {1, 0},
                             {0, 1},      {-1, 0},    {-0.4f, 0}};
  extrude(model.root.mesh, "arrow", arrow, 1, -0.15f, 0.15f);
  return model;
}
}  // namespace

std::vector<Model> courseMarkers() {
  return {checkpointGate(), finishGate(), spinnerBarrier(), boostPad(), endZone(), guideArrow()};
}

}  // namespace modelgen
