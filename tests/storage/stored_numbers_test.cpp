/*
 * Runs the saturating int helpers and the stored level readers over tables of edge values,
 * labelling each failure with its inputs.
 */
#include "storage/stored_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace curbside {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(StoredNumbersTest, SumsHoldAtBothEndsOfTheIntRange) {
  struct Case {
    int a, b, sum, difference;
  };
  // Sum and difference overflow separately: kMax and kMin add up to -1, but kMax - kMin does not
  // fit and holds at kMax.
  for (Case c : {Case{kMax, 500, kMax, kMax - 500}, Case{kMin, -1, kMin, kMin + 1},
                 Case{kMin, 1, kMin + 1, kMin}, Case{kMax, kMin, -1, kMax},
                 Case{-5, kMax, kMax - 5, kMin}, Case{1000, 50, 1050, 950}}) {
    SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
    EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(saturatingSub(c.a, c.b), c.difference);
  }
}

TEST(StoredNumbersTest, AStoredLevelCountsFromTheLevelPlayed) {
  // Negative values read as level 0 and those above 39 as 39, so levelNumber stays within 1 to 40.
  for (auto [stored, played] : {std::pair{kMin, 0}, std::pair{-1, 0}, std::pair{0, 0},
                                std::pair{39, 39}, std::pair{40, 39}, std::pair{kMax, 39}}) {
    EXPECT_EQ(levelPlayed(stored), played) << stored;
    EXPECT_EQ(levelNumber(stored), played + 1) << stored;
  }
}

}  // namespace
}  // namespace curbside
