/*
 * Collects transformed, flat-shaded triangles by material and counts them over a node tree. The
 * polygon helpers all end in tri(), which applies the transform, fixes the winding and computes
 * the normal.
 */
#include "mesh.h"

#include <algorithm>

namespace modelgen {

void Mesh::tri(const std::string& material, vec3 a, vec3 b, vec3 c) {
  vec3 pa = vec3(xf_ * glm::vec4(a, 1)), pb = vec3(xf_ * glm::vec4(b, 1)),
       pc = vec3(xf_ * glm::vec4(c, 1));
  // A mirror such as scaling x by -1 has a negative determinant and reverses the winding. Swapping
  // two corners turns the normal outwards again.
  if (glm::determinant(glm::mat3(xf_)) < 0) std::swap(pb, pc);
  vec3 n = glm::cross(pb - pa, pc - pa);
  float len = glm::length(n);
  if (len < 1e-10f) return;  // a degenerate sliver adds nothing and has no normal
  n /= len;
  Primitive& p = prims_[material];
  for (vec3 v : {pa, pb, pc}) {
    p.positions.push_back(v);
    p.normals.push_back(n);
  }
}

void Mesh::poly(const std::string& material, const std::vector<vec3>& points) {
  // Four points give triangles 0, 1, 2 and 0, 2, 3; fewer than three give none.
  for (size_t i = 2; i < points.size(); ++i) tri(material, points[0], points[i - 1], points[i]);
}

namespace {
vec3 centreOf(const std::vector<vec3>& points) {
  vec3 centre(0);
  for (vec3 p : points) centre += p;
  return centre / float(points.size());
}
}  // namespace

void Mesh::polyFacing(const std::string& material, std::vector<vec3> points, vec3 dir) {
  vec3 centre = centreOf(points), n(0);
  // The summed cross products point along the face normal for the current winding, so a negative
  // dot product means the order must be reversed.
  for (size_t i = 0; i < points.size(); ++i)
    n += glm::cross(points[i] - centre, points[(i + 1) % points.size()] - centre);
  if (glm::dot(n, dir) < 0) std::reverse(points.begin(), points.end());
  poly(material, points);
}

void Mesh::polyFacingAway(const std::string& material, const std::vector<vec3>& points,
                          vec3 inside) {
  polyFacing(material, points, centreOf(points) - inside);
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& [name, p] : prims_) n += p.positions.size() / 3;
  return n;
}

Node& Node::child(const std::string& childName, vec3 at) {
  children.push_back(Node{childName, at, {1, 0, 0, 0}, {}, {}});
  return children.back();
}

size_t Node::triangleCount() const {
  size_t n = mesh.triangleCount();
  for (const Node& c : children) n += c.triangleCount();
  return n;
}

}  // namespace modelgen
