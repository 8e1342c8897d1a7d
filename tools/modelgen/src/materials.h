// The shared material library: a small set of named, untextured materials. The names are part
// of the models' contract with the renderer (paint is tinted, the lights are switched).
#pragma once

#include <optional>

#include "mesh.h"

namespace modelgen {

/// The library material of that name, if there is one.
std::optional<Material> libraryMaterial(const std::string& name);
/// The material a model uses under `name`: its own first, then the library's.
Material resolveMaterial(const Model& model, const std::string& name);
/// A painted surface of the given colour (sRGB components, as the content files give them).
Material paint(vec3 srgb, float metallic = 0.1f, float roughness = 0.45f);

}  // namespace modelgen
