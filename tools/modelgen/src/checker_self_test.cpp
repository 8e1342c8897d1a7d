/*
 * Takes a GLB file known to be good, makes one broken copy per kind of fault and demands that
 * parseGlb refuses it. The first two faults edit raw bytes; the others go through split, change
 * the JSON or the binary data, and are rebuilt by join with matching chunk lengths, so that the
 * parser meets the planted fault and not a broken container.
 */
#include "checker_self_test.h"

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "glb_reader.h"

namespace modelgen {

namespace {
using nlohmann::json;
using Bytes = std::vector<unsigned char>;

struct Split {
  json doc;
  Bytes bin;
};

uint32_t u32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// The JSON length is at byte 12 and its text starts at 20, after the 12-byte file header and an
// 8-byte chunk header. With n = 100 the text fills bytes 20 to 119 and the binary data starts at
// 128, past its own chunk header, and runs to the end of the file, padding included.
Split split(const Bytes& f) {
  uint32_t n = u32(f, 12);
  return {json::parse(f.begin() + 20, f.begin() + 20 + n), Bytes(f.begin() + 28 + n, f.end())};
}

// Edited JSON can have any length, so it is padded with spaces, which a JSON parser skips, to the
// 4-byte boundary GLB asks of a chunk.
Bytes join(const Split& s) {
  std::string text = s.doc.dump();
  while (text.size() % 4) text.push_back(' ');
  Bytes out;
  put32(out, 0x46546C67);
  put32(out, 2);
  // 28 is the file header's 12 bytes plus two chunk headers of 8.
  put32(out, uint32_t(28 + text.size() + s.bin.size()));
  put32(out, uint32_t(text.size()));
  put32(out, 0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  put32(out, uint32_t(s.bin.size()));
  put32(out, 0x004E4942);
  out.insert(out.end(), s.bin.begin(), s.bin.end());
  return out;
}

/// Where an accessor's first element sits in the BIN chunk.
size_t dataOffset(const json& doc, int accessor) {
  // glTF lets either offset be left out, meaning 0. A view at 1200 with an accessor at 24 gives
  // 1224.
  const json& a = doc["accessors"][accessor];
  return doc["bufferViews"][a["bufferView"].get<int>()].value("byteOffset", size_t(0)) +
         a.value("byteOffset", size_t(0));
}

int firstAttribute(const json& doc, const char* name) {
  return doc["meshes"][0]["primitives"][0]["attributes"][name];
}
}  // namespace

// The edits look nothing up first, so the good file needs an indexed first primitive with POSITION
// and NORMAL, and a first node with a child.
void selfTestChecker(const Bytes& good) {
  parseGlb(good);  // the untouched file passes
  const std::pair<const char*, std::function<Bytes()>> faults[] = {
      {"a truncated file", [&] { return Bytes(good.begin(), good.end() - 4); }},
      {"a wrong magic number",
       [&] {
         Bytes b = good;
         b[0] = 'x';
         return b;
       }},
      {"an accessor longer than its view",
       [&] {
         Split s = split(good);
         s.doc["accessors"][0]["count"] = s.doc["accessors"][0]["count"].get<int>() + 1000;
         return join(s);
       }},
      {"a view past the buffer",
       [&] {
         Split s = split(good);
         s.doc["bufferViews"][0]["byteLength"] = 1u << 30;
         return join(s);
       }},
      {"POSITION bounds that do not match",
       [&] {
         Split s = split(good);
         s.doc["accessors"][firstAttribute(s.doc, "POSITION")]["max"][0] = 1000.0;
         return join(s);
       }},
      {"an index past the vertices",
       [&] {
         Split s = split(good);
         int idx = s.doc["meshes"][0]["primitives"][0]["indices"];
         size_t at = dataOffset(s.doc, idx);
         // Two bytes make a 16-bit index 65535. A 32-bit index needs its upper half set too, or a
         // large mesh could still hold the vertex.
         s.bin[at] = s.bin[at + 1] = 0xff;
         if (s.doc["accessors"][idx]["componentType"] == 5125) s.bin[at + 2] = s.bin[at + 3] = 0xff;
         return join(s);
       }},
      {"a normal that is not unit length",
       [&] {
         Split s = split(good);
         // With x at 3 the normal's length is at least 3, whatever y and z are.
         float big = 3;
         std::memcpy(&s.bin[dataOffset(s.doc, firstAttribute(s.doc, "NORMAL"))], &big, 4);
         return join(s);
       }},
      {"a material out of range",
       [&] {
         Split s = split(good);
         s.doc["meshes"][0]["primitives"][0]["material"] = 999;
         return join(s);
       }},
      {"a node with two parents",
       [&] {
         Split s = split(good);
         s.doc["nodes"][0]["children"].push_back(s.doc["nodes"][0]["children"][0]);
         return join(s);
       }},
  };
  // Every fault starts from a fresh copy, so they do not add up. Only std::runtime_error counts as
  // a refusal; another exception type leaves this function.
  for (const auto& [what, make] : faults) {
    bool refused = false;
    try {
      parseGlb(make());
    } catch (const std::runtime_error&) {
      refused = true;
    }
    if (!refused) throw std::runtime_error("the file checker let through " + std::string(what));
  }
}

}  // namespace modelgen
