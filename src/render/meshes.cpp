/*
 * Builds the unit shapes as plain triangle lists, in which corners are repeated rather than
 * shared, and describes a car body as a list of placed boxes and cylinders. Each vertex carries
 * its own normal: flat faces repeat one normal, while curved surfaces take the direction from the
 * axis or centre and so shade smoothly.
 */
#include "render/meshes.h"

#include <cmath>
#include <numbers>

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The corners must run in order around the face, because the split into a, b, c and a, c, d shares
// the diagonal from a to c.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  for (Vec3 p : {a, b, c, a, c, d}) m.push_back({p, n});
}

}  // namespace

Mesh boxMesh() {
  Mesh m;
  const float h = 0.5f;
  // Each face: its normal and two axes spanning it.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // u may be any axis at right angles to n: y serves the four side faces, but the top and bottom
    // lie along y and take x instead. The cross product then gives the other edge direction.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * h;
    quad(m, c + (-u - v) * h, c + (u - v) * h, c + (u + v) * h, c + (-u + v) * h, n);
  }
  return m;
}

Mesh planeMesh() {
  Mesh m;
  quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return m;
}

Mesh cylinderMesh(int segments) {
  Mesh m;
  const float r = 0.5f, h = 0.5f;
  // Each segment adds 12 vertices: two triangles of the side and one of each cap, so 32 segments
  // make 384. The rim's corners appear with both radial and vertical normals, which keeps its edge
  // hard.
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const Vec3 b0 = d0 * r - Vec3(0, h, 0), b1 = d1 * r - Vec3(0, h, 0);
    const Vec3 t0 = d0 * r + Vec3(0, h, 0), t1 = d1 * r + Vec3(0, h, 0);
    m.push_back({b0, d0}), m.push_back({b1, d1}), m.push_back({t1, d1});
    m.push_back({b0, d0}), m.push_back({t1, d1}), m.push_back({t0, d0});
    m.push_back({{0, h, 0}, {0, 1, 0}}), m.push_back({t0, {0, 1, 0}}), m.push_back({t1, {0, 1, 0}});
    m.push_back({{0, -h, 0}, {0, -1, 0}}), m.push_back({b1, {0, -1, 0}}),
        m.push_back({b0, {0, -1, 0}});
  }
  return m;
}

Mesh sphereMesh(int rings, int segments) {
  Mesh m;
  // Ring 0 is the top pole and the last ring the bottom one. All points of a pole ring coincide,
  // so one triangle of each quad there has practically no area.
  auto point = [&](int ring, int seg) {
    const float theta = kPi * ring / rings, phi = 2 * kPi * seg / segments;
    const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return Vertex{n * 0.5f, n};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vertex a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                   d = point(r, s + 1);
      for (const Vertex& v : {a, b, c, a, c, d}) m.push_back(v);
    }
  return m;
}

std::vector<ShapePart> carBodyParts(Vec3 size, bool withWheels) {
  const float w = size.x, h = size.y, l = size.z;
  // The body's lower 60% ends here and the cabin fills the rest: for h = 1.5 the lower box spans
  // -0.75 to 0.15 and the cabin 0.15 to 0.75.
  const float lowerTop = -h / 2 + 0.6f * h;
  const Color glass{0.12f, 0.16f, 0.24f, 0.7f};
  // Lamps are centred on the end faces, so half of their 0.02 depth stands out and they do not lie
  // in the same plane as the bodywork.
  std::vector<ShapePart> parts{
      {ShapeKind::Box, {0, (-h / 2 + lowerTop) / 2, 0}, {w, 0.6f * h, l}},
      {ShapeKind::Box,
       {0, (lowerTop + h / 2) / 2, -0.06f * l},
       {0.82f * w, 0.4f * h, 0.5f * l},
       {1, 0, 0, 0},
       1,
       glass},
      // Head and tail lamps, so the nose can be told from the tail.
      {ShapeKind::Box,
       {-0.32f * w, lowerTop - 0.12f * h, l / 2},
       {0.22f * w, 0.1f * h, 0.02f},
       {1, 0, 0, 0},
       1,
       {1, 0.95f, 0.7f, 1}},
      {ShapeKind::Box,
       {0.32f * w, lowerTop - 0.12f * h, l / 2},
       {0.22f * w, 0.1f * h, 0.02f},
       {1, 0, 0, 0},
       1,
       {1, 0.95f, 0.7f, 1}},
      {ShapeKind::Box,
       {-0.34f * w, lowerTop - 0.12f * h, -l / 2},
       {0.2f * w, 0.09f * h, 0.02f},
       {1, 0, 0, 0},
       1,
       {0.9f, 0.08f, 0.06f, 1}},
      {ShapeKind::Box,
       {0.34f * w, lowerTop - 0.12f * h, -l / 2},
       {0.2f * w, 0.09f * h, 0.02f},
       {1, 0, 0, 0},
       1,
       {0.9f, 0.08f, 0.06f, 1}},
  };
  if (withWheels) {
    // Wheel centres sit at the body's underside, so half of each wheel hangs below it. They are
    // inset by half their width to end flush with the sides: for w = 2 the width is 0.28, the
    // centre 0.86 and the outer face 1.
    const float d = 0.5f * h, width = 0.14f * w;
    const Quat axle = angleAxisDeg(90, kForward);  // a cylinder's y axis along the car's x
    for (float x : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        parts.push_back({ShapeKind::Cylinder,
                         {x * (w / 2 - width / 2), -h / 2, z * 0.32f * l},
                         {d, width, d},
                         axle,
                         1,
                         {0.08f, 0.08f, 0.08f, 1}});
  }
  return parts;
}

}  // namespace curbside::render
