// A triangle list folded into the distinct vertices it uses and the indices that draw them,
// so the software renderer shades a vertex that several triangles share once rather than
// once per triangle. The triangles, their order and their corners stay exactly as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "render/meshes.h"

namespace curbside::render {

struct IndexedMesh {
  std::vector<Vertex> vertices;   ///< each distinct (position, normal) once, in first use order
  std::vector<uint32_t> indices;  ///< three to a triangle, into vertices
};

IndexedMesh indexedMesh(const Mesh& triangles);

}  // namespace curbside::render
