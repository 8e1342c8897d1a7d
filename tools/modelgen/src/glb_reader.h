// Reads a .glb back and checks it the way a strict loader would: the chunk layout, every
// accessor against its buffer view, index ranges, bounds, normals, the node tree. The checked
// file comes back as triangles in model space, for the preview.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "mesh.h"

namespace modelgen {

struct LoadedTriangle {
  vec3 p[3];
  vec3 normal;
  int material;
};

struct LoadedModel {
  std::vector<std::string> nodeNames;
  std::map<std::string, vec3> nodeOrigins;  ///< each named node's pivot in model space
  std::vector<std::string> materialNames;
  std::vector<Material> materials;
  std::vector<LoadedTriangle> triangles;
};

/// Reads and checks `path`; throws std::runtime_error naming the first fault found.
LoadedModel readGlb(const std::string& path);
/// Checks a whole .glb file held in memory, as readGlb does.
LoadedModel parseGlb(const std::vector<unsigned char>& file);

}  // namespace modelgen
