// A model as the generator builds it: a tree of named nodes, each with an optional mesh of
// flat-shaded triangles grouped by material name.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace modelgen {

using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;

/// Triangles of one material; every triangle has its own three vertices so faces stay flat.
struct Primitive {
  std::vector<vec3> positions;
  std::vector<vec3> normals;
};

/// Triangles keyed by material name. Shapes are added through a transform; a mirroring
/// transform flips the winding so faces keep pointing outwards.
class Mesh {
 public:
  void setTransform(const mat4& m) { xf_ = m; }
  const mat4& transform() const { return xf_; }
  /// Adds a triangle in local coordinates, counter-clockwise seen from outside.
  void tri(const std::string& material, vec3 a, vec3 b, vec3 c);
  /// Adds a planar convex polygon (counter-clockwise from outside) as a fan.
  void poly(const std::string& material, const std::vector<vec3>& points);
  void quad(const std::string& material, vec3 a, vec3 b, vec3 c, vec3 d) {
    poly(material, {a, b, c, d});
  }
  /// Adds a planar convex polygon whichever way it winds, its face turned towards `dir`.
  void polyFacing(const std::string& material, std::vector<vec3> points, vec3 dir);
  /// Adds a planar convex polygon whichever way it winds, facing away from `inside`.
  void polyFacingAway(const std::string& material, const std::vector<vec3>& points, vec3 inside);

  const std::map<std::string, Primitive>& primitives() const { return prims_; }
  bool empty() const { return prims_.empty(); }
  size_t triangleCount() const;

 private:
  std::map<std::string, Primitive> prims_;
  mat4 xf_{1};
};

struct Node {
  std::string name;
  vec3 translation{0};
  quat rotation{1, 0, 0, 0};
  Mesh mesh;
  std::list<Node> children;  // a list, so a child stays put while siblings are added

  Node& child(const std::string& childName, vec3 at = vec3(0));
  size_t triangleCount() const;
};

struct Material {
  glm::vec4 baseColor{1};
  float metallic = 0;
  float roughness = 0.6f;
  vec3 emissive{0};
};

struct Model {
  std::string file;  ///< without the .glb extension
  Node root;
  /// Materials this model defines its own way (a car's paint); the rest come from the library.
  std::map<std::string, Material> materials;
};

}  // namespace modelgen
