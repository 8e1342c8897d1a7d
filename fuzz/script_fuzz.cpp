// Runner scripts: any text is split into commands or refused with a script error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    curbside::parseScript(text);
  } catch (const curbside::ScriptError&) {
    // The parser's one way of saying no.
  }
  return 0;
}
