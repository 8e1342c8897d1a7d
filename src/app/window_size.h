// The size `play --window WxH` asks for: two whole numbers of pixels joined by an "x".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace curbside {

struct WindowSize {
  int width, height;
};

/// The smallest and largest side of a window the game opens, either way up (a portrait size
/// takes the portrait layout): the HUD reads down to a quarter of 1280 wide; past 8K no
/// display has the pixels.
inline constexpr int kSmallestSide = 320, kLargestSide = 7680;

/// "1280x720" → {1280, 720}; nothing for any other text or a side outside the bounds above.
std::optional<WindowSize> parseWindowSize(std::string_view text);

/// Why `text` is refused, for the command line's message; empty when it is a size.
std::string windowSizeProblem(std::string_view text);

}  // namespace curbside
