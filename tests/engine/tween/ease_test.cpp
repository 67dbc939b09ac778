/*
 * Checks the easing functions through EaseValue. A table pins single points of the curves to known
 * numbers, and a loop over the enum checks both end points and the trip from ease to name and
 * back. Failures print EaseName, so the broken curve is named.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, MatchesKnownValues) {
  // Mirrored eases add up to 1: InBounce at 0.2 is 1 - OutBounce at 0.8 = 1 - 0.94 = 0.06. Back
  // and elastic values may leave the 0..1 range.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397460f},
      {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::InBounce, 0.2f, 0.06f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Counts from 0 up to InOutBounce, so an ease declared after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << EaseName(e);
    EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << EaseName(e);
    EXPECT_EQ(EaseFromName(EaseName(e)), e) << "name round trip";
  }
  // An unknown name gives an empty optional, not a default ease.
  EXPECT_FALSE(EaseFromName("OutWobble").has_value());
}

}  // namespace
