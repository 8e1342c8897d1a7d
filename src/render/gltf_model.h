// A model read from a glTF 2.0 binary (.glb), flattened to triangle lists ready to draw.
// The file is right-handed and the game's world left-handed: the model's parts are meant to
// be drawn under a mirror of x at the root (kModelMirror), see content/models/README.md.
#pragma once

#include <glm/mat4x4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "render/meshes.h"

namespace curbside::render {

/// One primitive of one node: its triangles around the node's pivot.
struct ModelPart {
  Mesh mesh;
  glm::mat4 pivot{1.0f};  ///< the node's place in the model (the file's own frame)
  std::string material;
  Vec3 baseColor{1, 1, 1};  ///< linear
  Vec3 emissive{0, 0, 0};   ///< linear, the colour of a light that is on
  int wheel = -1;           ///< 0..3 for wheel_fl, wheel_fr, wheel_rl, wheel_rr (and below)
  /// The node under the model's root that this part hangs from ("leg_l", "banner"...): the
  /// part the renderer moves; empty for a part of the root itself.
  std::string node;
  glm::mat4 nodeFrame{1.0f};  ///< that node's place in the model, where its motion pivots
};

struct Model {
  std::vector<ModelPart> parts;
};

/// Scale(−1, 1, 1): from the file's right-handed frame to the game's.
glm::mat4 modelMirror();

/// The model in `path`, or nothing with `error` set (no such file, not glTF, a broken
/// accessor...).
std::optional<Model> loadModel(const std::string& path, std::string& error);

}  // namespace curbside::render
