// Writes a model as a glTF 2.0 binary file: one glTF mesh per node that has triangles, one
// primitive per material, positions, normals and indices, no textures.
#pragma once

#include <string>

#include "mesh.h"

namespace modelgen {

/// Writes `model` to `path`; throws std::runtime_error when the file cannot be written.
void writeGlb(const Model& model, const std::string& path);

}  // namespace modelgen
