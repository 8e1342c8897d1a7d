#include "car_parts.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "shapes.h"

namespace modelgen {

namespace {
constexpr float kArchClearance = 0.08f;  // gap between tyre and arch

std::vector<vec2> bodyOutline(const CarSpec& s) {
  std::vector<vec2> out = s.outline;
  float r = kWheelRadius + kArchClearance;
  // Along the underside from the rear to the front, up and over each wheel.
  for (float zc : {s.wheelRearZ, s.wheelFrontZ}) {
    float start = std::asin(std::clamp((s.sill - s.wheelY) / r, -1.0f, 1.0f));
    const int steps = 9;
    for (int i = 0; i <= steps; ++i) {
      float a = (kPi - start) + (2 * start - kPi) * float(i) / steps;
      out.push_back({zc + r * std::cos(a), s.wheelY + r * std::sin(a)});
    }
  }
  return out;
}

// A prism of a convex side outline whose half width narrows from `low` at its lowest point
// to `high` at its highest, as a cabin leans in towards the roof.
void taperedCabin(Mesh& m, const CarSpec& s) {
  float y0 = 1e9f, y1 = -1e9f;
  for (vec2 p : s.cabin) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  auto half = [&](float y) {
    return s.cabinHalfWidthLow +
           (s.cabinHalfWidthHigh - s.cabinHalfWidthLow) * (y - y0) / (y1 - y0);
  };
  std::vector<vec3> left, right;
  for (vec2 p : s.cabin) {
    left.push_back({half(p.y), p.y, p.x});
    right.push_back({-half(p.y), p.y, p.x});
  }
  vec3 inside(0, (y0 + y1) / 2, 0);
  for (vec2 p : s.cabin) inside.z += p.x / float(s.cabin.size());
  m.polyFacingAway("glass", left, inside);
  m.polyFacingAway("glass", right, inside);
  for (size_t i = 0; i < s.cabin.size(); ++i) {
    size_t j = (i + 1) % s.cabin.size();
    bool roof = s.cabin[i].y > y1 - 0.01f && s.cabin[j].y > y1 - 0.01f;
    m.polyFacingAway(roof ? s.paintMaterial : "glass", {left[i], left[j], right[j], right[i]},
                     inside);
  }
  // A pillar is a strip laid just proud of each side window, from sill to roof.
  const float w = 0.06f, proud = 0.006f;
  for (float z : s.pillarsZ)
    for (float side : {-1.0f, 1.0f}) {
      auto at = [&](float y, float dz) { return vec3(side * (half(y) + proud), y, z + dz); };
      m.polyFacingAway(s.paintMaterial, {at(y0, -w), at(y0, w), at(y1, w), at(y1, -w)}, inside);
    }
}

void lampPair(Mesh& m, const std::string& mat, float x, float y, float z, vec3 size) {
  for (float side : {-1.0f, 1.0f}) bevelBox(m, mat, {side * x, y, z}, size, 0.03f);
}
}  // namespace

float outlineZAt(const std::vector<vec2>& outline, float y, bool front) {
  float best = front ? -1e9f : 1e9f;
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    vec2 a = outline[i], b = outline[i + 1];
    if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
    float z = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    best = front ? std::max(best, z) : std::min(best, z);
  }
  return best;
}

void wheelMesh(Mesh& m, float outside) {
  float h = kWheelWidth / 2;
  // The tyre's shoulders are cut so it reads round from the front too.
  m.setTransform(glm::rotate(glm::mat4(1), kPi / 2, vec3(0, 0, 1)));
  lathe(m, "tyre",
        {{0.22f, -h},
         {0.31f, -h},
         {kWheelRadius, -h + 0.04f},
         {kWheelRadius, h - 0.04f},
         {0.31f, h},
         {0.22f, h}},
        16);
  m.setTransform(glm::mat4(1));
  cylinder(m, "rim", {outside * (h - 0.03f), 0, 0}, 0, outside * 0.02f, 0.225f, 0.225f, 16);
  cylinder(m, "rim", {-outside * (h - 0.03f), 0, 0}, 0, -outside * 0.02f, 0.225f, 0.225f, 16);
  cylinder(m, "chrome", {outside * (h - 0.01f), 0, 0}, 0, outside * 0.03f, 0.07f, 0.05f, 8);
  // Five spokes let a player see the wheel turn.
  for (int i = 0; i < 5; ++i) {
    float a = 2 * kPi * i / 5;
    glm::mat4 t = glm::rotate(glm::mat4(1), a, vec3(1, 0, 0));
    m.setTransform(t);
    box(m, "trim", {outside * (h - 0.005f), 0.13f, 0}, {0.02f, 0.16f, 0.05f});
  }
  m.setTransform(glm::mat4(1));
}

Model buildCar(const CarSpec& s) {
  Model model{s.file, Node{s.file, vec3(0), quat(1, 0, 0, 0), {}, {}}, {}};
  Node& body = model.root.child("body");
  std::vector<vec2> outline = bodyOutline(s);
  extrude(body.mesh, s.paintMaterial, outline, 0, -s.halfWidth, s.halfWidth);
  taperedCabin(body.mesh, s);
  // Bumpers: a dark strip along the foot of each end, 3 cm proud of the body.
  float front = outlineZAt(s.outline, s.sill + 0.12f, true);
  float rear = outlineZAt(s.outline, s.sill + 0.12f, false);
  bevelBox(body.mesh, "trim", {0, s.sill + 0.1f, front - 0.05f},
           {s.halfWidth * 2 + 0.02f, 0.2f, 0.16f}, 0.04f);
  bevelBox(body.mesh, "trim", {0, s.sill + 0.1f, rear + 0.05f},
           {s.halfWidth * 2 + 0.02f, 0.2f, 0.16f}, 0.04f);
  float grilleZ = outlineZAt(s.outline, s.headlightY, true);
  box(body.mesh, "grille", {0, s.headlightY - 0.02f, grilleZ}, {0.7f, 0.14f, 0.04f});
  // Door mirrors at the foot of the windscreen.
  vec2 screenFoot = s.cabin.front();
  for (float side : {-1.0f, 1.0f})
    bevelBox(body.mesh, s.paintMaterial,
             {side * (s.cabinHalfWidthLow + 0.04f), screenFoot.y + 0.08f, screenFoot.x - 0.15f},
             {0.1f, 0.1f, 0.16f}, 0.02f);
  if (s.extras) s.extras(body.mesh);

  // glTF's left is +x: the front-left wheel sits at +x, +z.
  const char* names[4] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
  for (int i = 0; i < 4; ++i) {
    float side = i % 2 == 0 ? 1.0f : -1.0f;
    float z = i < 2 ? s.wheelFrontZ : s.wheelRearZ;
    Node& wheel = model.root.child(names[i], {side * s.wheelX, s.wheelY, z});
    wheelMesh(wheel.mesh, side);
  }

  float headZ = outlineZAt(s.outline, s.headlightY, true);
  float tailZ = outlineZAt(s.outline, s.tailLightY, false);
  lampPair(model.root.child("headlights").mesh, "headlight", s.lightSpacing, s.headlightY,
           headZ - 0.02f, {0.34f, 0.13f, 0.1f});
  lampPair(model.root.child("brake_lights").mesh, "brake_light", s.lightSpacing + 0.04f,
           s.tailLightY, tailZ + 0.02f, {0.3f, 0.13f, 0.1f});
  lampPair(model.root.child("reverse_lights").mesh, "reverse_light", s.lightSpacing - 0.24f,
           s.tailLightY, tailZ + 0.02f, {0.14f, 0.1f, 0.08f});
  return model;
}

}  // namespace modelgen
