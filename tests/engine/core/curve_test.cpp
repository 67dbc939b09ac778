/*
 * Checks curve evaluation against hand-computed values, and random ranges for their bounds and for
 * repeating after the same seed.
 */
#include <gtest/gtest.h>

#include "engine/core/curve.h"
#include "engine/core/random.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(Curve, HermiteValuesMatchHandComputedOnes) {
  // With zero end tangents the curve is 10 * (3s^2 - 2s^3), s = t / 2. At t = 0.5, s = 0.25 gives
  // 1.5625; outside the keys the end values hold.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  AnimationCurve tangents({{0, 0, 0, 2}, {1, 1, 0, 0}});
  struct Case {
    const AnimationCurve* c;
    float t, want;
  } cases[] = {
      {&ease, -1, 0},     {&ease, 0, 0},      {&ease, 0.5f, 1.5625f}, {&ease, 1, 5},
      {&ease, 1.5f, 8.4375f}, {&ease, 2, 10}, {&ease, 3, 10},
      // h10 * dt * m0 + h01 * p1 at s = 0.5: 0.125 * 2 + 0.5
      {&tangents, 0.5f, 0.75f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.want, 1e-5) << "t=" << c.t;
  EXPECT_FLOAT_EQ(ease.LastKey().time, 2);
  EXPECT_THROW(AnimationCurve().Evaluate(0), std::logic_error);
}

TEST(RandomRanges, IntIsHalfOpenFloatIsInclusiveAndSeedRepeats) {
  engine::Random::InitState(42);
  std::vector<int> first;
  bool sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    // Seeing 2 shows that the largest allowed value is reachable, not merely that 3 is excluded.
    sawHi |= v == 2;
    if (i < 10) first.push_back(v);
  }
  EXPECT_TRUE(sawHi);
  // An empty range returns its lower bound.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  engine::Random::InitState(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(engine::Random::Range(0, 3), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
}
