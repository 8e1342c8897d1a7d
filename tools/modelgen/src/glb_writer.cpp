/*
 * Flattens a node tree into the index-linked arrays of glTF, then writes them as JSON followed by
 * one binary chunk. GlbBuilder walks the tree depth first. Each mesh it meets appends views,
 * accessors and materials, and the raw numbers go into the shared byte buffer bin_. build() must
 * run before bin() is read, since the walk is what fills the buffer. writeGlb pads both chunks to
 * four bytes and puts the headers round them.
 */
#include "glb_writer.h"

#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <tuple>

#include "materials.h"

namespace modelgen {

namespace {
using nlohmann::json;

constexpr int kFloat = 5126, kUnsignedShort = 5123, kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

class GlbBuilder {
 public:
  // Keeps only a reference, so the model must outlive the builder.
  explicit GlbBuilder(const Model& model) : model_(model) {}

  json build() {
    json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "curbside modelgen"}};
    doc["scene"] = 0;
    // This addNode call fills every array copied into the document below, so it has to come first.
    doc["scenes"] = json::array({{{"name", model_.file}, {"nodes", {addNode(model_.root)}}}});
    doc["nodes"] = nodes_;
    if (!meshes_.empty()) doc["meshes"] = meshes_;
    doc["materials"] = materials_;
    doc["accessors"] = accessors_;
    doc["bufferViews"] = views_;
    doc["buffers"] = json::array({{{"byteLength", bin_.size()}}});
    return doc;
  }
  const std::vector<unsigned char>& bin() const { return bin_; }

 private:
  int addNode(const Node& node) {
    int index = int(nodes_.size());
    // A placeholder claims the index before the children are added. Without it the first child
    // would take the parent's number. The root gets 0 and its first child 1, and the finished node
    // replaces the placeholder at the end.
    nodes_.push_back({{"name", node.name}});
    json n = {{"name", node.name}};
    // Zero translation and identity rotation are glTF's defaults, so leaving them out changes
    // nothing for a loader.
    if (node.translation != vec3(0))
      n["translation"] = {node.translation.x, node.translation.y, node.translation.z};
    if (node.rotation != quat(1, 0, 0, 0))
      n["rotation"] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
    if (!node.mesh.empty()) n["mesh"] = addMesh(node.name, node.mesh);
    json kids = json::array();
    for (const Node& c : node.children) kids.push_back(addNode(c));
    if (!kids.empty()) n["children"] = kids;
    nodes_[index] = n;
    return index;
  }

  int addMesh(const std::string& name, const Mesh& mesh) {
    json prims = json::array();
    for (const auto& [material, p] : mesh.primitives()) {
      // Flat faces share a vertex only where position and normal both agree.
      std::map<std::tuple<float, float, float, float, float, float>, uint32_t> seen;
      std::vector<vec3> pos, nrm;
      std::vector<uint32_t> idx;
      for (size_t i = 0; i < p.positions.size(); ++i) {
        vec3 v = p.positions[i], n = p.normals[i];
        auto key = std::make_tuple(v.x, v.y, v.z, n.x, n.y, n.z);
        // emplace leaves an existing entry alone and returns it, so a repeated corner reuses its
        // first index. A quad fanned into two triangles with equal normals has six corners but
        // keeps four vertices, indexed 0, 1, 2, 0, 2, 3.
        auto [it, fresh] = seen.emplace(key, uint32_t(pos.size()));
        if (fresh) {
          pos.push_back(v);
          nrm.push_back(n);
        }
        idx.push_back(it->second);
      }
      json attrs = {{"POSITION", addVec3(pos, true)}, {"NORMAL", addVec3(nrm, false)}};
      prims.push_back({{"attributes", attrs},
                       {"indices", addIndices(idx, pos.size())},
                       {"material", materialIndex(material)},
                       {"mode", 4}});
    }
    meshes_.push_back({{"name", name}, {"primitives", prims}});
    return int(meshes_.size() - 1);
  }

  // Materials are numbered in order of first use and written once, however many meshes share them.
  // An unknown name makes resolveMaterial throw.
  int materialIndex(const std::string& name) {
    if (auto it = materialIds_.find(name); it != materialIds_.end()) return it->second;
    Material m = resolveMaterial(model_, name);
    json j = {{"name", name},
              {"pbrMetallicRoughness",
               {{"baseColorFactor", {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a}},
                {"metallicFactor", m.metallic},
                {"roughnessFactor", m.roughness}}}};
    if (m.emissive != vec3(0)) j["emissiveFactor"] = {m.emissive.r, m.emissive.g, m.emissive.b};
    materials_.push_back(j);
    return materialIds_[name] = int(materials_.size() - 1);
  }

  int addView(const void* data, size_t bytes, int target) {
    while (bin_.size() % 4) bin_.push_back(0);
    // The offset is taken after padding to a multiple of four, so floats and 32-bit indices start
    // aligned. After three 16-bit indices (6 bytes), the next view starts at 8.
    size_t offset = bin_.size();
    bin_.resize(offset + bytes);
    std::memcpy(bin_.data() + offset, data, bytes);
    views_.push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
    return int(views_.size() - 1);
  }

  int addVec3(const std::vector<vec3>& v, bool bounds) {
    // No byteStride is written, so a reader assumes 12 bytes per element. This relies on vec3
    // being three packed floats.
    json a = {{"bufferView", addView(v.data(), v.size() * sizeof(vec3), kArrayBuffer)},
              {"componentType", kFloat},
              {"count", v.size()},
              {"type", "VEC3"}};
    if (bounds) {
      vec3 lo(1e30f), hi(-1e30f);
      for (vec3 p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
      a["min"] = {lo.x, lo.y, lo.z};
      a["max"] = {hi.x, hi.y, hi.z};
    }
    accessors_.push_back(a);
    return int(accessors_.size() - 1);
  }

  int addIndices(const std::vector<uint32_t>& idx, size_t vertexCount) {
    int view;
    int type;
    // At 65535 vertices the highest index is 65534. The value 65535 is kept out of 16-bit lists
    // because glTF reserves it for primitive restart.
    if (vertexCount <= 65535) {
      std::vector<uint16_t> small(idx.begin(), idx.end());
      view = addView(small.data(), small.size() * 2, kElementArrayBuffer);
      type = kUnsignedShort;
    } else {
      view = addView(idx.data(), idx.size() * 4, kElementArrayBuffer);
      type = kUnsignedInt;
    }
    accessors_.push_back(
        {{"bufferView", view}, {"componentType", type}, {"count", idx.size()}, {"type", "SCALAR"}});
    return int(accessors_.size() - 1);
  }

  const Model& model_;
  json nodes_ = json::array(), meshes_ = json::array(), materials_ = json::array(),
       accessors_ = json::array(), views_ = json::array();
  std::map<std::string, int> materialIds_;
  std::vector<unsigned char> bin_;
};

void putU32(std::ofstream& out, uint32_t v) {
  unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  out.write(reinterpret_cast<const char*>(b), 4);
}
}  // namespace

void writeGlb(const Model& model, const std::string& path) {
  GlbBuilder builder(model);
  // Everything is built before the file is opened, so a missing material throws without truncating
  // what is already at the path.
  std::string text = builder.build().dump();
  while (text.size() % 4) text.push_back(' ');  // the JSON chunk pads with spaces
  // The padding goes on a copy, after build() has recorded the buffer's unpadded byteLength in the
  // JSON.
  std::vector<unsigned char> bin = builder.bin();
  while (bin.size() % 4) bin.push_back(0);

  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  putU32(out, 0x46546C67);  // "glTF"
  putU32(out, 2);
  // The total covers the file header, both chunk headers and both padded chunks: 1000 bytes of
  // JSON and 600 of data give 12 + 8 + 1000 + 8 + 600 = 1628.
  putU32(out, uint32_t(12 + 8 + text.size() + 8 + bin.size()));
  putU32(out, uint32_t(text.size()));
  putU32(out, 0x4E4F534A);  // "JSON"
  out.write(text.data(), std::streamsize(text.size()));
  putU32(out, uint32_t(bin.size()));
  putU32(out, 0x004E4942);  // "BIN\0"
  out.write(reinterpret_cast<const char*>(bin.data()), std::streamsize(bin.size()));
  // Flushing here brings out errors such as a full disk, which the stream's destructor would
  // swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace modelgen
