/*
 * Fits a stored index to the list it points into and logs every correction with the key and list
 * names, so a bad value can be traced.
 */
#include "engine/ui/refs.h"

#include <fmt/format.h>

#include "base/log.h"

namespace curbside {

int listIndex(int stored, size_t count, std::string_view list, std::string_view key) {
  if (count == 0) {
    logWarning(fmt::format("{} is empty: nothing to pick for \"{}\" {}", list, key, stored));
    return -1;
  }
  int last = static_cast<int>(count) - 1;
  if (stored >= 0 && stored <= last) return stored;
  // With 5 entries, -2 becomes 0 and 9 becomes 4.
  int used = stored < 0 ? 0 : last;
  logWarning(
      fmt::format("\"{}\" {} is outside {} (0 to {}); using {}", key, stored, list, last, used));
  return used;
}

}  // namespace curbside
