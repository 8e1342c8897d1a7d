// The size `play --window WxH` asks for: two whole numbers of pixels joined by an "x".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace curbside {

struct WindowSize {
  int width, height;
};

/// The smallest and largest window the game opens: the HUD is laid out on 1280×720 and reads
/// down to a quarter of that; past 8K no display has the pixels.
inline constexpr WindowSize kSmallestWindow{320, 180}, kLargestWindow{7680, 4320};

/// "1280x720" → {1280, 720}; nothing for any other text or a size outside the bounds above.
std::optional<WindowSize> parseWindowSize(std::string_view text);

/// Why `text` is refused, for the command line's message; empty when it is a size.
std::string windowSizeProblem(std::string_view text);

}  // namespace curbside
