/*
 * Checks that the random source repeats its sequence for equal seeds and keeps to its bounds. The
 * float range includes both ends, while the whole-number range leaves out the upper one.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SameSeedSameSequence) {
  dl::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.range(0.0f, 1.0f);
    EXPECT_EQ(x, b.range(0.0f, 1.0f));
    // A single different value among the 100 is enough; separate seeds may agree now and then.
    differs |= x != c.range(0.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, FloatRangeIncludesBothBoundsAndStaysInside) {
  dl::Random r(7);
  float lo = 10, hi = -10;
  for (int i = 0; i < 200000; ++i) {
    const float v = r.range(2.0f, 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 3.0f);
  EXPECT_LT(lo, 2.001f);
  EXPECT_GT(hi, 2.999f);
  EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}

TEST(Random, WholeNumbersExcludeTheUpperBound) {
  dl::Random r(9);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    const int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[v];
  }
  // An even spread gives about 10000 hits per value, so 9000 allows for chance. The seed is fixed,
  // so the result does not vary between runs.
  for (int c : counts) EXPECT_GT(c, 9000);
  EXPECT_EQ(r.range(5, 5), 5);
  // An empty or reversed range gives the lower bound.
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(-3, -2), -3);
}

}  // namespace
