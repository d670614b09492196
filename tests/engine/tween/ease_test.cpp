/*
 * Checks the easing functions that map tween progress to a blend factor. One test sweeps every
 * enum value for exact end points and clamping, a table pins values inside the curves, and the
 * last test ties the enum to the names used in level data.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtExactlyOne) {
  // The cast from an index requires the enum values to run from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < dl::kEaseCount; ++i) {
    const auto e = static_cast<dl::Ease>(i);
    SCOPED_TRACE(dl::easeName(e));
    EXPECT_EQ(dl::evaluateEase(e, 0.0f), 0.0f);
    // Exact equality matters here: a finished tween can then land on its end value without
    // rounding error.
    EXPECT_EQ(dl::evaluateEase(e, 1.0f), 1.0f);
    // Out of range progress is clamped, not extrapolated.
    EXPECT_EQ(dl::evaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(dl::evaluateEase(e, 1.5f), 1.0f);
    // Comparisons with NaN are false, so a plain range clamp could let it through; the expected
    // result is the start of the curve.
    EXPECT_EQ(dl::evaluateEase(e, std::nanf("")), 0.0f);
  }
}

// One point on a curve, worked out by hand. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at
// 0.75 it mirrors to 1 - 0.125 = 0.875.
struct MidPoint {
  dl::Ease ease;
  float t;
  float expected;
};

class EaseMidPoints : public ::testing::TestWithParam<MidPoint> {};

TEST_P(EaseMidPoints, MatchTheCurve) {
  const auto c = GetParam();
  EXPECT_NEAR(dl::evaluateEase(c.ease, c.t), c.expected, 1e-5f) << dl::easeName(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseMidPoints,
    ::testing::Values(MidPoint{dl::Ease::Linear, 0.3f, 0.3f}, MidPoint{dl::Ease::InSine, 0.5f, 0.2928932f},
                      MidPoint{dl::Ease::OutSine, 0.5f, 0.7071068f}, MidPoint{dl::Ease::InOutSine, 0.25f, 0.1464466f},
                      MidPoint{dl::Ease::InOutSine, 0.5f, 0.5f}, MidPoint{dl::Ease::InQuad, 0.5f, 0.25f},
                      MidPoint{dl::Ease::OutQuad, 0.5f, 0.75f}, MidPoint{dl::Ease::InOutQuad, 0.25f, 0.125f},
                      MidPoint{dl::Ease::InOutQuad, 0.75f, 0.875f}, MidPoint{dl::Ease::InCubic, 0.5f, 0.125f},
                      MidPoint{dl::Ease::OutCubic, 0.5f, 0.875f}, MidPoint{dl::Ease::InOutCubic, 0.25f, 0.0625f},
                      MidPoint{dl::Ease::InQuart, 0.5f, 0.0625f}, MidPoint{dl::Ease::OutQuart, 0.5f, 0.9375f},
                      MidPoint{dl::Ease::InOutQuart, 0.75f, 0.96875f}, MidPoint{dl::Ease::InExpo, 0.5f, 0.03125f},
                      MidPoint{dl::Ease::OutExpo, 0.5f, 0.96875f}, MidPoint{dl::Ease::InOutExpo, 0.25f, 0.015625f},
                      // Back overshoots below 0 at the start and above 1 near the end.
                      MidPoint{dl::Ease::InBack, 0.5f, -0.0876975f}, MidPoint{dl::Ease::OutBack, 0.5f, 1.0876975f},
                      MidPoint{dl::Ease::InOutBack, 0.5f, 0.5f}, MidPoint{dl::Ease::InOutBack, 0.25f, -0.0996818f}));

TEST(Ease, NamesAreTheLevelDataNamesInEnumOrder) {
  const auto entries = dl::EnumNames<dl::Ease>::entries();
  // A new ease needs both a name entry and a higher kEaseCount, or the sizes differ.
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(dl::kEaseCount));
  EXPECT_EQ(entries[0].name, "Linear");
  EXPECT_EQ(entries[3].name, "InOutSine");
  EXPECT_EQ(entries[3].value, static_cast<std::int64_t>(dl::Ease::InOutSine));
  EXPECT_EQ(entries.back().name, "InOutBack");
  // An enum field of the easing type carries the names for the loader.
  EXPECT_EQ(dl::reflect_detail::typeOf<dl::Ease>().enumEntries.size(), entries.size());
}

}  // namespace
