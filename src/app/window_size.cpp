/*
 * Reads a window size by cutting the text at its first 'x', turning each half into a number and
 * checking both against the header's bounds. The refusal message runs the same parse, so the two
 * cannot disagree about what is valid.
 */
#include "app/window_size.h"

#include <fmt/format.h>

namespace curbside {

namespace {

// Digits only (no sign, no spaces), at most five, so nothing overflows.
std::optional<int> pixels(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<WindowSize> parseWindowSize(std::string_view text) {
  const size_t x = text.find('x');
  // Must come before the split: npos + 1 wraps to 0, so "800" would otherwise be read as 800x800.
  if (x == text.npos) return std::nullopt;
  const std::optional<int> w = pixels(text.substr(0, x)), h = pixels(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  for (int side : {*w, *h})
    if (side < kSmallestSide || side > kLargestSide) return std::nullopt;
  return WindowSize{*w, *h};
}

std::string windowSizeProblem(std::string_view text) {
  if (parseWindowSize(text)) return {};
  return fmt::format("'{}' is not WIDTHxHEIGHT, each {}..{} (e.g. 1280x720)", text, kSmallestSide,
                     kLargestSide);
}

}  // namespace curbside
