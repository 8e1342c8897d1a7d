#include "base/floating_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace curbside {
namespace {

// The desktop's standard library has std::from_chars for floating point, so it is the
// reference: every case must end at the same character with the same error and value.
template <class T>
void expectSameAsStandard(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  T ours = T(7), standard = T(7);  // an error must leave the value as it was
  const std::from_chars_result a = floatingFromChars(first, last, ours);
  const std::from_chars_result b = std::from_chars(first, last, standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
  if (std::isnan(standard))
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  else
    EXPECT_EQ(std::memcmp(&ours, &standard, sizeof ours), 0)  // -0 and 0 differ
        << '"' << text << "\": " << ours << " against " << standard;
}

TEST(FloatingFromCharsTest, ReadsAsTheStandardLibraryDoes) {
  const char* cases[] = {
      "1.5",
      "-0.25",
      "42",
      "1e3",
      "1E-3",
      "2.5e+2",
      ".5",
      "5.",
      "-0",
      "0",
      // where the number ends
      "1.5x",
      "3,25",
      "1.5e",
      "1e+",
      "7 8",
      "1.2.3",
      // refused
      "",
      " 1",
      "\t1",
      "+1",
      "-",
      ".",
      "e5",
      "abc",
      "--1",
      // from_chars reads no hex prefix: "0x10" is the 0 before the x
      "0x10",
      "-0x1p3",
      "0X1",
      // out of range, and a tiny value that is still a (subnormal) number
      "1e999",
      "-1e999",
      "1e-999",
      "4e-320",
      "1e-310",
      // infinities and not-a-numbers
      "inf",
      "-inf",
      "infinity",
      "INF",
      "nan",
      "-nan",
      "nan(1)",
  };
  for (const char* text : cases) {
    expectSameAsStandard<double>(text);
    expectSameAsStandard<float>(text);
  }
}

TEST(FloatingFromCharsTest, ReadsNoFurtherThanTheEndGiven) {
  const std::string text = "12.75";
  double value = 0;
  const std::from_chars_result r = floatingFromChars(text.data(), text.data() + 3, value);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text.data() + 3);
  EXPECT_EQ(value, 12.0);
}

}  // namespace
}  // namespace curbside
