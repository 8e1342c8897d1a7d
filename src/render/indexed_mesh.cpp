#include "render/indexed_mesh.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace curbside::render {

static_assert(sizeof(Vertex) == 6 * sizeof(float), "a vertex's bytes are its values alone");

IndexedMesh indexedMesh(const Mesh& triangles) {
  const size_t n = triangles.size();
  // Corners sorted by their bytes, so that equal ones sit together: only corners the same to
  // the bit are merged, so a hard edge's two normals stay two vertices and nothing drawn
  // moves. Sorting, unlike a hash table, allocates a few arrays and not a node per vertex.
  const auto less = [&](uint32_t a, uint32_t b) {
    return std::memcmp(&triangles[a], &triangles[b], sizeof(Vertex)) < 0;
  };
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<uint32_t> first(n);  // each corner's earliest equal corner
  for (size_t i = 0; i < n; ++i)
    first[order[i]] = i > 0 && !less(order[i - 1], order[i]) ? first[order[i - 1]] : order[i];
  IndexedMesh out;
  out.indices.resize(n);
  std::vector<uint32_t>& slot = order;  // reused: the vertex each first corner became
  for (size_t i = 0; i < n; ++i) {
    if (first[i] == i) {
      slot[i] = uint32_t(out.vertices.size());
      out.vertices.push_back(triangles[i]);
    }
    out.indices[i] = slot[first[i]];
  }
  return out;
}

}  // namespace curbside::render
