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
  int used = stored < 0 ? 0 : last;
  logWarning(
      fmt::format("\"{}\" {} is outside {} (0 to {}); using {}", key, stored, list, last, used));
  return used;
}

void highlightControlScheme(const std::vector<Ref<Image>>& pictures, int control) {
  if (control != 0 && control != 2) return;
  // Full colour for the chosen scheme, faded for the other.
  const Color chosen{1, 1, 1, 1}, other{1, 1, 1, 0.2f};
  for (size_t i = 0; i < pictures.size() && i < 2; ++i)
    if (Image* img = pictures[i].get()) img->color = (i == 0) == (control == 0) ? chosen : other;
}

}  // namespace curbside
