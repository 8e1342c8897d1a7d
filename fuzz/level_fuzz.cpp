// Level files: any text given to the level loader is read or refused with a content error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/content.h"
#include "scenes/levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    curbside::parseLevel(text, "levels/fuzz.json");
  } catch (const curbside::ContentError&) {
    // The loader's one way of saying no.
  }
  return 0;
}
