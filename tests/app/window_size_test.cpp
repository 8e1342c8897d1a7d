// `play --window WxH`: what reads as a size, and what is refused.
#include "app/window_size.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

// Each side may run from 320 to 7680, both ends included: 320x320 is read, while 319x720 and
// 720x7681 are refused.
TEST(WindowSizeTest, TwoWholeNumbersWithinTheBoundsJoinedByAnX) {
  const struct {
    const char* text;
    int width, height;  // 0: refused
  } cases[] = {
      {"1280x720", 1280, 720},
      {"320x320", 320, 320},
      {"7680x7680", 7680, 7680},
      {"720x1280", 720, 1280},  // portrait
      {"0800x0600", 800, 600},  // leading zeros are still the number
      {"319x720", 0, 0},
      {"1280x319", 0, 0},
      {"7681x720", 0, 0},
      {"720x7681", 0, 0},
      {"99999x99999", 0, 0},
      {"123456x720", 0, 0},
      {"1280", 0, 0},
      {"x720", 0, 0},
      {"1280x", 0, 0},
      {"", 0, 0},
      {"-1280x720", 0, 0},
      {"1280x-720", 0, 0},
      {"+1280x720", 0, 0},
      {"1280 x 720", 0, 0},
      {"1280X720", 0, 0},
      {"1280x720x3", 0, 0},
      {"12.5x720", 0, 0},
      {"1e3x720", 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<WindowSize> s = parseWindowSize(c.text);
    // A width of 0 marks a row to be refused; its message must then contain the text as typed.
    if (c.width == 0) {
      EXPECT_FALSE(s) << '"' << c.text << '"';
      EXPECT_NE(windowSizeProblem(c.text).find(c.text), std::string::npos);
      // The checks below dereference s, which holds nothing for a refused row.
      continue;
    }
    ASSERT_TRUE(s) << c.text;
    EXPECT_EQ(s->width, c.width) << c.text;
    EXPECT_EQ(s->height, c.height) << c.text;
    // An accepted size must yield an empty message, so both functions have to agree on the bounds.
    EXPECT_EQ(windowSizeProblem(c.text), "");
  }
}

}  // namespace
}  // namespace curbside
