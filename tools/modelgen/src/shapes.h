// The procedural shapes every model is made of. Each adds flat-shaded triangles to a mesh,
// in the mesh's current transform.
#pragma once

#include <array>

#include "mesh.h"

namespace modelgen {

inline constexpr float kPi = 3.14159265358979f;

void box(Mesh& m, const std::string& mat, vec3 centre, vec3 size);
/// A box with every edge cut at 45 degrees by `bevel` metres.
void bevelBox(Mesh& m, const std::string& mat, vec3 centre, vec3 size, float bevel);
/// Eight corners in box order (x fastest, then y, then z); faces may be skewed but planar.
void hexahedron(Mesh& m, const std::string& mat, const std::array<vec3, 8>& corners);
/// A cylinder or cone frustum along `axis` (0 x, 1 y, 2 z) from `from` over `length`.
void cylinder(Mesh& m, const std::string& mat, vec3 from, int axis, float length, float r0,
              float r1, int segments);
/// Turns a profile of (radius, height) points about y; a zero radius closes the shape.
void lathe(Mesh& m, const std::string& mat, const std::vector<vec2>& profile, int segments,
           float phase = 0);
/// A simple polygon (any winding, may be concave) in the (u, v) plane extruded along the
/// third axis. Plane 0: polygon in (z, y), extruded along x; 1: (x, z) along y; 2: (x, y) along z.
void extrude(Mesh& m, const std::string& mat, const std::vector<vec2>& polygon, int plane,
             float from, float to, const std::string& sideMat = "");
/// An icosphere of `subdivisions`, each vertex pushed out by up to `jitter` (seeded).
void blob(Mesh& m, const std::string& mat, vec3 centre, vec3 radii, int subdivisions, float jitter,
          unsigned seed);
/// Triangles of a simple polygon, as index triples (ear clipping).
std::vector<std::array<int, 3>> triangulate(const std::vector<vec2>& polygon);

}  // namespace modelgen
