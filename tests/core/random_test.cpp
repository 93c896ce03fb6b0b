// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of RandomInt and RandomLong: their arithmetic on known draws, and their ranges.
#include "core/random.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace flumox {
namespace {

// This is 1 - 2^-32, a draw one 2^-32 step below 1, used to reach the top of each range.
constexpr double kJustBelowOne = 1.0 - 1.0 / 4294967296.0;

struct IntCase {
  int16_t lo, hi;
  double r;
  int16_t expected;
};

// The result is the floor of (hi - lo + 1) * r + lo. For 1..6 and r = 0.5, this gives 6 * 0.5 + 1
// = 4. For -4..-10 the span is -5, so r = 0.1 gives -4.5, floored to -5, and a draw just below 1
// gives about -8.99, floored to -9.
TEST(RandomInt, TakesTheWholePartOfTheScaledDraw) {
  const IntCase cases[] = {
      {1, 6, 0.0, 1},           {1, 6, 0.5, 4},          {1, 6, kJustBelowOne, 6},
      {-4, -10, 0.0, -4},       {-4, -10, 0.1, -5},      {-4, -10, 0.2, -5},
      {-4, -10, kJustBelowOne, -9}, {-1, 1, 0.5, 0},     {5, 5, 0.7, 5},
      {3, 2, 0.3, 3},  // hi = lo - 1: the span is 0
  };
  for (const IntCase& c : cases) {
    RandomSource random;
    // Each case uses a fresh source with exactly one scripted draw, so the expected value comes
    // from that draw alone.
    random.Script({c.r});
    EXPECT_EQ(RandomInt(random, c.lo, c.hi, false), c.expected) << c.lo << ".." << c.hi << " r=" << c.r;
  }
}

TEST(RandomInt, NoZeroDrawsAgainUntilTheResultIsNotZero) {
  RandomSource random;
  random.Script({0.5, 0.4, 0.9});  // 0, 0, then 1.7 -> 1
  EXPECT_EQ(RandomInt(random, -1, 1, true), 1);
  // All three scripted draws are used: each zero result takes one more draw, and the first nonzero
  // result stops.
  EXPECT_TRUE(random.scripted.empty());
}

TEST(RandomInt, RangesOverManyDraws) {
  struct RangeCase {
    int16_t lo, hi;
    bool noZero;
    int least, most;
    bool zeroAllowed;
  };
  // (-4, -10, True) throws pieces upward: -9..-5, with -4 only for a draw of exactly 0.
  const RangeCase cases[] = {
      {-4, -10, true, -9, -5, false},
      {-4, 4, true, -4, 4, false},
      {-1, 1, true, -1, 1, false},
      {1, 1, false, 1, 1, false},
      {0, 3, false, 0, 3, true},
  };
  for (const RangeCase& c : cases) {
    RandomSource random;
    // A fixed seed makes the 20000 draws repeat from run to run, so the lowest and highest values
    // seen are stable.
    random.Seed(12345);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) ++seen[RandomInt(random, c.lo, c.hi, c.noZero)];
    EXPECT_EQ(seen.begin()->first, c.least) << c.lo << ".." << c.hi;
    EXPECT_EQ(seen.rbegin()->first, c.most) << c.lo << ".." << c.hi;
    EXPECT_EQ(seen.count(0) > 0, c.zeroAllowed) << c.lo << ".." << c.hi;
    // The count of distinct values is the width of least..most, less one when zero lies inside but
    // is excluded. For -4..4 with noZero, that is 9 - 1 = 8.
    const int distinct = c.most - c.least + 1 - ((c.least <= 0 && c.most >= 0 && !c.zeroAllowed) ? 1 : 0);
    EXPECT_EQ(static_cast<int>(seen.size()), distinct) << c.lo << ".." << c.hi;
  }
}

TEST(RandomInt, RefusesWhatSixteenBitsOrTheRangeCannotGive) {
  RandomSource random;
  // A span of 65536 does not fit in sixteen bits, and 0..0 with noZero can only ever give the
  // forbidden 0.
  EXPECT_THROW(RandomInt(random, -32768, 32767, false), std::overflow_error);
  EXPECT_THROW(RandomInt(random, 0, 0, true), std::invalid_argument);
  random.Script({kJustBelowOne});
  // The largest draw gives 32767 * r, about 32766.99, which floors to 32766 and fits.
  EXPECT_NO_THROW(RandomInt(random, 0, 32766, false));
}

// x = (hi - lo + 1) * r + lo = 4r is rounded half to even. So 0.5 gives 0, 1.5 and 2.5 both give
// 2, 3.5 gives 4, and a draw just below 1 gives 3.99..., which rounds to 4, above hi.
TEST(RandomLong, RoundsHalvesToEven) {
  const struct {
    double r;
    int32_t expected;
  } cases[] = {{0.0, 0}, {0.125, 0}, {0.375, 2}, {0.625, 2}, {0.875, 4}, {0.3, 1}, {kJustBelowOne, 4}};
  for (const auto& c : cases) {
    RandomSource random;
    random.Script({c.r});
    EXPECT_EQ(RandomLong(random, 0, 3), c.expected) << "r=" << c.r;  // x = 4r
  }
}

// x = 6r + 1 runs over [1, 7). Only [1, 1.5] rounds to 1 and only [6.5, 7) rounds to 7, so each
// end has half the weight of an inner value.
TEST(RandomLong, RunsFromLoToHiPlusOneWithHalfWeightEnds) {
  RandomSource random;
  random.Seed(7);
  std::map<int32_t, int> seen;
  constexpr int kDraws = 120000;
  for (int i = 0; i < kDraws; ++i) ++seen[RandomLong(random, 1, 6)];
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 7);
  // Each inner value expects about 20000 of the 120000 draws, each end about 10000, with a
  // tolerance of 1000.
  const double inner = kDraws / 6.0;
  for (int v = 2; v <= 6; ++v) EXPECT_NEAR(seen[v], inner, inner * 0.05) << v;
  EXPECT_NEAR(seen[1], inner / 2, inner * 0.05);
  EXPECT_NEAR(seen[7], inner / 2, inner * 0.05);

  random.Script({kJustBelowOne, 0.0});
  // 9999999 * (1 - 2^-32) + 1 is about 9999999.998, which rounds to 10000000.
  EXPECT_EQ(RandomLong(random, 1, 9999999), 10000000);
  EXPECT_EQ(RandomLong(random, 1, 9999999), 1);
  // The full 32-bit range has a span of 2^32, which is too wide.
  EXPECT_THROW(RandomLong(random, -2147483647 - 1, 2147483647), std::overflow_error);
}

// Two sources with the same seed must give identical draws, each in [0, 1).
TEST(RandomSource, IsDeterministicForASeedAndStaysBelowOne) {
  RandomSource a, b;
  a.Seed(99);
  b.Seed(99);
  for (int i = 0; i < 1000; ++i) {
    const double r = a.Next();
    EXPECT_EQ(r, b.Next());
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace flumox
