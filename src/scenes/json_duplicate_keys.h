// Finding a key given twice in one JSON object. The parser alone keeps the last of the two
// and drops the first without a word, so a hand-edited file could lose a value unseen.
#pragma once

#include <optional>
#include <string>

namespace curbside {

struct DuplicateKey {
  std::string path;  ///< where the second one stands: "coins[2].position"
  std::string key;   ///< the key itself: "position"
};

/// The first duplicate key of `text`, which must be valid JSON; none when every object's
/// keys differ. One pass, no document built.
std::optional<DuplicateKey> findDuplicateKey(const std::string& text);

}  // namespace curbside
