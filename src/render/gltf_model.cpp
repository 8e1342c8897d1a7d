/*
 * Loads a .glb through tinygltf and flattens its node tree into parts, each a plain triangle list
 * in its node's own space with the matrix that places it. loadModel picks the scene and starts
 * Walker at its roots; Walker::node multiplies matrices down the tree and hands meshes to
 * Walker::mesh, which reads the buffers through readFloats and readIndices and appends to the
 * model. Wheel number and top node travel down as arguments, so one branch does not affect its
 * siblings. The first failure in the walk sets `error` and ends the load.
 */
#include "render/gltf_model.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <array>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace curbside::render {

namespace {

// The position in this list is the wheel number stored in ModelPart, so wheel_rl is 2; reordering
// the names renumbers the wheels.
constexpr std::array<const char*, 4> kModelWheels{"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};

glm::mat4 localMatrix(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    // glTF lists the 16 numbers column by column, which is also glm's layout, so the doubles are
    // copied raw and narrowed to float afterwards.
    glm::dmat4 m;
    std::memcpy(glm::value_ptr(m), n.matrix.data(), sizeof m);
    return glm::mat4(m);
  }
  glm::mat4 m(1.0f);
  // Built as translation * rotation * scale, so a vertex is scaled first and moved last. A
  // property the node lacks counts as identity.
  if (n.translation.size() == 3)
    m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                                  float(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// The accessor's elements as floats (`width` per element), checked against its buffer.
bool readFloats(const tinygltf::Model& g, int index, int width, std::vector<float>& out) {
  if (index < 0 || index >= int(g.accessors.size())) return false;
  const auto& a = g.accessors[index];
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
      tinygltf::GetNumComponentsInType(a.type) != width || a.bufferView < 0 ||
      a.bufferView >= int(g.bufferViews.size()))
    return false;
  const auto& v = g.bufferViews[a.bufferView];
  if (v.buffer < 0 || v.buffer >= int(g.buffers.size())) return false;
  const auto& b = g.buffers[v.buffer].data;
  // A stride of zero means tightly packed. Positions interleaved with normals would have a stride
  // of 24 although only 12 bytes are read per element.
  const size_t stride = v.byteStride ? v.byteStride : sizeof(float) * width;
  const size_t start = v.byteOffset + a.byteOffset;
  // The last element needs its own bytes, not a whole stride: three positions at stride 24 take 24
  // * 2 + 12 = 60 bytes. An empty accessor is tested first because count - 1 is unsigned and would
  // wrap.
  if (a.count > 0 && start + stride * (a.count - 1) + sizeof(float) * width > b.size())
    return false;
  if (start + stride * (a.count ? a.count - 1 : 0) > v.byteOffset + v.byteLength) return false;
  out.resize(a.count * width);
  for (size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * width], &b[start + i * stride], sizeof(float) * width);
  return true;
}

// On success each index is below `vertices`, which is what lets Walker::mesh look up positions
// without checking again.
bool readIndices(const tinygltf::Model& g, int index, size_t vertices, std::vector<uint32_t>& out) {
  if (index < 0) {  // not indexed: the vertices in order
    out.resize(vertices);
    for (size_t i = 0; i < vertices; ++i) out[i] = uint32_t(i);
    return true;
  }
  if (index >= int(g.accessors.size())) return false;
  const auto& a = g.accessors[index];
  if (a.bufferView < 0 || a.bufferView >= int(g.bufferViews.size())) return false;
  const auto& v = g.bufferViews[a.bufferView];
  if (v.buffer < 0 || v.buffer >= int(g.buffers.size())) return false;
  const auto& b = g.buffers[v.buffer].data;
  const size_t size = tinygltf::GetComponentSizeInBytes(a.componentType);
  if (size != 1 && size != 2 && size != 4) return false;
  const size_t start = v.byteOffset + a.byteOffset;
  if (start + size * a.count > b.size()) return false;
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    // Starts at zero because a 1- or 2-byte index fills only the low bytes: the bytes 2C 01 give
    // 300.
    uint32_t x = 0;
    std::memcpy(&x, &b[start + i * size], size);  // little-endian, as glTF is
    if (x >= vertices) return false;
    out[i] = x;
  }
  return true;
}

// The node under the root that a part hangs from.
struct Top {
  std::string name;
  glm::mat4 frame{1.0f};
};

struct Walker {
  const tinygltf::Model& g;
  Model& model;
  std::string& error;

  bool node(int index, const glm::mat4& parent, int wheel, int depth, Top top) {
    // The depth limit also ends the recursion if the file's child lists form a loop.
    if (index < 0 || index >= int(g.nodes.size()) || depth > 64) {
      error = "a node out of range or nested too deep";
      return false;
    }
    const tinygltf::Node& n = g.nodes[index];
    // A match replaces the inherited wheel number for this node and its descendants, so a tyre or
    // rim below "wheel_fl" is wheel 0 whatever its own name.
    for (int w = 0; w < 4; ++w)
      if (n.name == kModelWheels[w]) wheel = w;
    const glm::mat4 m = parent * localMatrix(n);
    // Set just below the root and inherited from there: under root, "leg_l", "foot", the foot's
    // mesh still records "leg_l". Meshes of the root itself keep the empty name.
    if (depth == 1) top = {n.name, m};
    if (n.mesh >= 0 && !mesh(n.mesh, m, wheel, top)) return false;
    for (int child : n.children)
      if (!node(child, m, wheel, depth + 1, top)) return false;
    return true;
  }

  bool mesh(int index, const glm::mat4& at, int wheel, const Top& top) {
    if (index >= int(g.meshes.size())) return error = "a mesh out of range", false;
    for (const auto& prim : g.meshes[index].primitives) {
      // A mode of -1 is treated as triangles, glTF's default; points, lines, strips and fans are
      // skipped without an error.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
      const auto pos = prim.attributes.find("POSITION");
      std::vector<float> p, nrm;
      std::vector<uint32_t> idx;
      if (pos == prim.attributes.end() || !readFloats(g, pos->second, 3, p))
        return error = "a primitive without readable positions", false;
      const auto nor = prim.attributes.find("NORMAL");
      // Normals that are missing, unreadable or of a different count than the positions are not an
      // error; flat ones are computed below.
      const bool hasNormals = nor != prim.attributes.end() && readFloats(g, nor->second, 3, nrm) &&
                              nrm.size() == p.size();
      if (!readIndices(g, prim.indices, p.size() / 3, idx) || idx.size() % 3)
        return error = "a primitive with broken indices", false;
      ModelPart part;
      part.pivot = at;
      part.wheel = wheel;
      part.node = top.name;
      part.nodeFrame = top.frame;
      if (prim.material >= 0 && prim.material < int(g.materials.size())) {
        const auto& mat = g.materials[prim.material];
        part.material = mat.name;
        const auto& c = mat.pbrMetallicRoughness.baseColorFactor;
        if (c.size() >= 3) part.baseColor = {float(c[0]), float(c[1]), float(c[2])};
        if (mat.emissiveFactor.size() == 3)
          part.emissive = {float(mat.emissiveFactor[0]), float(mat.emissiveFactor[1]),
                           float(mat.emissiveFactor[2])};
      }
      // Indices are expanded here: a quad with 4 vertices and 6 indices becomes 6 vertices.
      for (size_t t = 0; t < idx.size(); t += 3) {
        Vec3 v[3], n[3];
        for (int k = 0; k < 3; ++k) {
          const uint32_t i = idx[t + k];
          v[k] = {p[i * 3], p[i * 3 + 1], p[i * 3 + 2]};
          if (hasNormals) n[k] = {nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]};
        }
        if (!hasNormals) {
          // The cross product of two edges is perpendicular to the face and follows its winding. A
          // triangle with no area gives length 0 and takes the up vector, which avoids dividing by
          // zero.
          const Vec3 face = glm::cross(v[1] - v[0], v[2] - v[0]);
          const float len = glm::length(face);
          n[0] = n[1] = n[2] = len > 0 ? face / len : Vec3{0, 1, 0};
        }
        for (int k = 0; k < 3; ++k) part.mesh.push_back({v[k], n[k]});
      }
      if (!part.mesh.empty()) model.parts.push_back(std::move(part));
    }
    return true;
  }
};

}  // namespace

// Mirroring one axis also reverses the winding of triangles, so face culling under this matrix
// must expect the opposite front face.
glm::mat4 modelMirror() { return glm::scale(glm::mat4(1.0f), Vec3{-1, 1, 1}); }

std::optional<Model> loadModel(const std::string& path, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model g;
  std::string warning;
  if (!loader.LoadBinaryFromFile(&g, &error, &warning, path)) {
    error = path + ": " + (error.empty() ? "cannot be read" : error);
    return std::nullopt;
  }
  Model model;
  Walker walk{g, model, error};
  // A file that names no default scene gets its first one.
  const int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
  if (scene >= int(g.scenes.size())) {
    error = path + ": no scene";
    return std::nullopt;
  }
  for (int root : g.scenes[scene].nodes)
    if (!walk.node(root, glm::mat4(1.0f), -1, 0, Top{})) {
      error = path + ": " + error;
      return std::nullopt;
    }
  if (model.parts.empty()) {
    error = path + ": no triangles";
    return std::nullopt;
  }
  return model;
}

}  // namespace curbside::render
