/*
 * Unpacks the bytes of a GLB container and turns its glTF scene into world-space triangles,
 * throwing at the first rule that is broken. parseGlb checks the header and the two chunk lengths,
 * then hands the parsed JSON and the binary bytes to Checker. Its run() loads materials and parent
 * links first, because the later node walk relies on both. The walk carries a transform from each
 * root down to the meshes, where accessor() decodes raw bytes into floats. Results gather in one
 * LoadedModel, which run() moves out at the end.
 */
#include "glb_reader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace modelgen {

namespace {
using nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }
void require(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

// Builds the value from single bytes, lowest first, so the result does not depend on the host's
// byte order: 67 6C 54 46 (hex) gives 0x46546C67.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
  require(at + 4 <= b.size(), "file ends inside a header");
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Takes glTF's numeric type codes, such as 5123 for unsigned short and 5126 for float. The size
// feeds the stride, alignment and range checks in accessor().
size_t componentSize(int type) {
  switch (type) {
    case 5120:
    case 5121:
      return 1;
    case 5122:
    case 5123:
      return 2;
    case 5125:
    case 5126:
      return 4;
  }
  fail("accessor component type " + std::to_string(type) + " is not glTF");
}

size_t componentCount(const std::string& type) {
  if (type == "SCALAR") return 1;
  if (type == "VEC2") return 2;
  if (type == "VEC3") return 3;
  if (type == "VEC4") return 4;
  if (type == "MAT4") return 16;
  fail("accessor type " + type + " is not handled");
}

class Checker {
 public:
  // Takes ownership of both halves of the file, so accessor() can point into bin_ for as long as
  // the checker lives.
  Checker(json doc, std::vector<unsigned char> bin) : doc_(std::move(doc)), bin_(std::move(bin)) {}

  // Call it once per Checker, since the result is moved out. Missing keys and wrong JSON types
  // surface as json exceptions from at() and get(), which parseGlb turns into a runtime_error.
  LoadedModel run() {
    require(doc_.at("asset").at("version") == "2.0", "asset version is not 2.0");
    const json& buffers = doc_.at("buffers");
    require(buffers.size() == 1, "expected exactly one buffer");
    // The chunk may be longer than the buffer because it is padded to four bytes: a buffer of 1002
    // bytes sits in a chunk of 1004.
    require(buffers[0].at("byteLength").get<size_t>() <= bin_.size(),
            "buffer is longer than the BIN chunk");
    // Materials are loaded before any node is walked, because addMesh checks each primitive's
    // material index against this list.
    for (const json& m : doc_.value("materials", json::array())) {
      out_.materialNames.push_back(m.value("name", ""));
      const json& pbr = m.at("pbrMetallicRoughness");
      auto f = pbr.at("baseColorFactor").get<std::vector<float>>();
      require(f.size() == 4, "baseColorFactor needs four numbers");
      Material loaded{{f[0], f[1], f[2], f[3]},
                      pbr.value("metallicFactor", 1.0f),
                      pbr.value("roughnessFactor", 1.0f)};
      if (m.contains("emissiveFactor")) {
        auto e = m["emissiveFactor"].get<std::vector<float>>();
        require(e.size() == 3, "emissiveFactor needs three numbers");
        loaded.emissive = {e[0], e[1], e[2]};
      }
      for (float v : f) require(v >= 0 && v <= 1, "a colour factor is outside 0..1");
      out_.materials.push_back(loaded);
    }
    const json& nodes = doc_.at("nodes");
    // One entry per node, with -1 meaning no parent found. Allowing one parent per node, and roots
    // with none, means a walk from a root cannot enter a cycle: every node on a cycle already has
    // its parent on that cycle.
    std::vector<int> parents(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i)
      for (int c : nodes[i].value("children", std::vector<int>{})) {
        require(c >= 0 && size_t(c) < nodes.size(), "a child index is out of range");
        require(parents[c] < 0, "a node has two parents");
        parents[c] = int(i);
      }
    const json& scene = doc_.at("scenes").at(doc_.value("scene", 0));
    for (int root : scene.at("nodes").get<std::vector<int>>()) {
      require(root >= 0 && size_t(root) < nodes.size() && parents[root] < 0,
              "a scene root is out of range or has a parent");
      walk(root, glm::mat4(1), 0);
    }
    return std::move(out_);
  }

 private:
  void walk(int index, glm::mat4 parent, int depth) {
    // Bounds the recursion: roots start at depth 0, so a chain of 64 nodes passes and a 65th level
    // fails.
    require(depth < 64, "the node tree loops");
    const json& n = doc_["nodes"][index];
    out_.nodeNames.push_back(n.value("name", ""));
    glm::mat4 local(1);
    if (n.contains("translation")) {
      auto t = n["translation"].get<std::vector<float>>();
      local = glm::translate(local, {t.at(0), t.at(1), t.at(2)});
    }
    if (n.contains("rotation")) {
      auto r = n["rotation"].get<std::vector<float>>();
      // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first, hence
      // index 3 before 0, 1 and 2.
      glm::quat q(r.at(3), r.at(0), r.at(1), r.at(2));
      require(std::abs(glm::length(q) - 1) < 1e-4f, "a node rotation is not a unit quaternion");
      // Multiplying on the right makes the rotation act before the translation, so a node turns
      // about its own pivot and is then moved into its parent's space.
      local *= glm::mat4_cast(q);
    }
    glm::mat4 world = parent * local;
    // The fourth column of the matrix is where the node's own origin lands in model space.
    out_.nodeOrigins[n.value("name", "")] = vec3(world[3]);
    if (n.contains("mesh")) addMesh(n["mesh"].get<int>(), world);
    for (int c : n.value("children", std::vector<int>{})) walk(c, world, depth + 1);
  }

  /// The accessor's elements as floats, after checking it lies inside its view and buffer.
  std::vector<float> accessor(int index, const std::string& wantType) {
    const json& a = doc_.at("accessors").at(index);
    int type = a.at("componentType");
    std::string shape = a.at("type");
    require(shape == wantType, "accessor " + std::to_string(index) + " is " + shape);
    size_t count = a.at("count"), comps = componentCount(shape), size = componentSize(type);
    // This must come before the range check below, where count - 1 would wrap around for a count
    // of zero.
    require(count > 0, "an accessor is empty");
    const json& view = doc_.at("bufferViews").at(a.at("bufferView").get<int>());
    size_t viewOffset = view.value("byteOffset", size_t(0)), viewLength = view.at("byteLength");
    require(viewOffset + viewLength <= doc_["buffers"][0]["byteLength"].get<size_t>(),
            "a buffer view runs past its buffer");
    size_t offset = viewOffset + a.value("byteOffset", size_t(0));
    // Without byteStride the elements are tightly packed, so a float VEC3 steps 3 * 4 = 12 bytes.
    size_t stride = view.value("byteStride", comps * size);
    require(offset % size == 0, "an accessor is not aligned to its component size");
    // The last element needs only its own bytes, not a whole stride. For 24 float VEC3s packed at
    // 12 bytes, that is 12 * 23 + 12 = 288 bytes.
    require(a.value("byteOffset", size_t(0)) + stride * (count - 1) + comps * size <= viewLength,
            "accessor " + std::to_string(index) + " runs past its buffer view");
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i)
      for (size_t c = 0; c < comps; ++c) {
        const unsigned char* p = bin_.data() + offset + i * stride + c * size;
        if (type == 5126) {
          float f;
          // Copied with memcpy rather than read through a cast pointer, which would break the
          // aliasing rules.
          std::memcpy(&f, p, 4);
          require(std::isfinite(f), "an accessor holds a value that is not finite");
          out.push_back(f);
        } else if (type == 5125) {
          uint32_t v;
          std::memcpy(&v, p, 4);
          out.push_back(float(v));
        } else if (type == 5123) {
          uint16_t v;
          std::memcpy(&v, p, 2);
          out.push_back(float(v));
        } else {
          out.push_back(float(*p));
        }
      }
    if (a.contains("min") || a.contains("max")) checkBounds(a, out, comps);
    return out;
  }

  // The comparison is exact, with no tolerance: the declared bounds must be the very floats found
  // in the data. Values are interleaved, so component c is read at c, c + comps, c + 2 * comps and
  // so on.
  void checkBounds(const json& a, const std::vector<float>& v, size_t comps) {
    auto lo = a.at("min").get<std::vector<float>>(), hi = a.at("max").get<std::vector<float>>();
    require(lo.size() == comps && hi.size() == comps, "accessor bounds have the wrong size");
    for (size_t c = 0; c < comps; ++c) {
      float mn = 1e30f, mx = -1e30f;
      for (size_t i = c; i < v.size(); i += comps) mn = std::min(mn, v[i]), mx = std::max(mx, v[i]);
      require(mn == lo[c] && mx == hi[c], "accessor min/max do not match its data");
    }
  }

  void addMesh(int index, const glm::mat4& world) {
    const json& mesh = doc_.at("meshes").at(index);
    for (const json& prim : mesh.at("primitives")) {
      require(prim.value("mode", 4) == 4, "a primitive is not a triangle list");
      const json& attrs = prim.at("attributes");
      require(doc_["accessors"].at(attrs.at("POSITION").get<int>()).contains("min"),
              "POSITION needs min and max");
      std::vector<float> pos = accessor(attrs.at("POSITION"), "VEC3");
      std::vector<float> nrm = accessor(attrs.at("NORMAL"), "VEC3");
      require(pos.size() == nrm.size(), "POSITION and NORMAL counts differ");
      for (size_t i = 0; i < nrm.size(); i += 3) {
        float len = std::sqrt(nrm[i] * nrm[i] + nrm[i + 1] * nrm[i + 1] + nrm[i + 2] * nrm[i + 2]);
        require(std::abs(len - 1) < 1e-3f, "a normal is not unit length");
      }
      std::vector<float> idx = accessor(prim.at("indices"), "SCALAR");
      int material = prim.at("material");
      require(material >= 0 && size_t(material) < out_.materials.size(),
              "a primitive's material is out of range");
      require(idx.size() % 3 == 0, "an index list is not whole triangles");
      size_t vertices = pos.size() / 3;
      // The inverse transpose keeps normals perpendicular to their surfaces under any invertible
      // transform. For a pure rotation it equals the rotation itself.
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
      for (size_t t = 0; t < idx.size(); t += 3) {
        LoadedTriangle tri{};
        for (int k = 0; k < 3; ++k) {
          size_t i = size_t(idx[t + k]);
          // Must precede the reads below: with 24 vertices, index 23 reads pos[69] to pos[71], and
          // index 24 would run off the end.
          require(i < vertices, "an index points past the vertices");
          tri.p[k] = glm::vec3(world * glm::vec4(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1));
          // A loaded triangle carries one normal, taken from its first corner, which suits
          // flat-shaded faces whose corners share a normal.
          if (k == 0)
            tri.normal =
                glm::normalize(normalMatrix * vec3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]));
        }
        tri.material = material;
        out_.triangles.push_back(tri);
      }
    }
  }

  json doc_;
  std::vector<unsigned char> bin_;
  LoadedModel out_;
};
}  // namespace

LoadedModel readGlb(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  require(bool(in), "cannot open " + path);
  // The vector is filled from the stream's current position to the default-constructed iterator,
  // which marks end of file.
  return parseGlb({std::istreambuf_iterator<char>(in), {}});
}

// Layout: a 12-byte header, an 8-byte chunk header, the JSON from byte 20, then another 8-byte
// chunk header and the binary data. With 400 bytes of JSON, the BIN header is at 420 and its data
// at 428.
LoadedModel parseGlb(const std::vector<unsigned char>& b) {
  require(u32(b, 0) == 0x46546C67, "not a GLB file");
  require(u32(b, 4) == 2, "GLB version is not 2");
  require(u32(b, 8) == b.size(), "GLB length does not match the file");
  uint32_t jsonLength = u32(b, 12);
  require(u32(b, 16) == 0x4E4F534A, "the first chunk is not JSON");
  // Checked before parsing, because the parse range is built from this length and must not pass
  // the end of the file.
  require(jsonLength % 4 == 0 && 20 + size_t(jsonLength) <= b.size(), "bad JSON chunk length");
  // The final false makes the parser return a discarded value on bad syntax instead of throwing,
  // and the next line tests for that.
  json doc = json::parse(b.begin() + 20, b.begin() + 20 + jsonLength, nullptr, false);
  require(!doc.is_discarded(), "the JSON chunk does not parse");
  size_t binAt = 20 + jsonLength;
  uint32_t binLength = u32(b, binAt);
  require(u32(b, binAt + 4) == 0x004E4942, "the second chunk is not BIN");
  require(binLength % 4 == 0 && binAt + 8 + binLength == b.size(), "bad BIN chunk length");
  std::vector<unsigned char> bin(b.begin() + long(binAt + 8), b.end());
  try {
    // The checker runs inside the try so that JSON lookup errors reach callers as runtime_error.
    // Failures from require() are not json exceptions and pass through unchanged.
    return Checker(std::move(doc), std::move(bin)).run();
  } catch (const json::exception& e) {
    fail(std::string("malformed glTF JSON: ") + e.what());
  }
}

}  // namespace modelgen
