// A frame's shape instances sorted for drawing: per mesh and group of surfaces (the program
// that paints them, from each instance's surface), one run that the camera sees and that
// casts a shadow in the middle, so that each is one instanced draw in the main pass and one
// in the shadow pass; see-through shapes after them, farthest first. Kept from
// frame to frame so that a steady frame allocates nothing.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace curbside::render {

/// What one shape instance hands the shaders (see scene_shaders.h).
struct ShapeInstance {
  glm::mat4 model;
  glm::vec4 color;
  glm::vec4 normal0;  ///< w: the surface kind
  glm::vec3 normal1, normal2;
};

/// A run of instances of one mesh, drawn with one call by one of the scene's programs.
struct InstanceBatch {
  int mesh, first, count;
  int group;  ///< which of the scene programs paints it (see surface_kinds.h)
};

class InstanceBatches {
 public:
  /// Where an opaque instance is needed.
  enum class Use { Seen, SeenAndCasts, CastsOnly };

  void clear();
  void addOpaque(int mesh, Use use, const ShapeInstance& instance);
  void addSeeThrough(int mesh, const ShapeInstance& instance, float distance);
  /// Which opaque runs to draw first (the lower rank), from their mesh and group; runs of one
  /// rank go in mesh order.
  using DrawRank = int (*)(int mesh, int group);
  /// Lays the instances out in drawing order; the lists below are valid until clear().
  void finish(DrawRank rank = nullptr);

  const std::vector<ShapeInstance>& instances() const { return instances_; }
  const std::vector<InstanceBatch>& opaque() const { return opaque_; }
  const std::vector<InstanceBatch>& casters() const { return casters_; }
  const std::vector<InstanceBatch>& seeThrough() const { return seeThrough_; }

 private:
  struct PerMesh {
    std::vector<ShapeInstance> use[3];
  };
  struct Clear {
    int mesh, group;
    float distance;
    int order;  // ties keep the order they came in, without a stable sort's buffer
    ShapeInstance instance;
  };
  std::vector<PerMesh> meshes_;  // by mesh index × groups + group; grown, never shrunk
  std::vector<int> used_;        // the keys with an instance this frame
  std::vector<Clear> clear_;
  std::vector<ShapeInstance> instances_;
  std::vector<InstanceBatch> opaque_, casters_, seeThrough_;
};

}  // namespace curbside::render
