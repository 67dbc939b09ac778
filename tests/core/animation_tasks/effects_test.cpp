/*
 * Runs the effects that animate a single target: scaling, fading, bouncing, turning, shaking,
 * moving, jumping and rotating. RunTask applies the first step before it returns, and each frame
 * stepped by the host applies another until the curve has run out and the task completes. A test
 * therefore reads the target straight after RunTask, steps some frames, and then checks the
 * resting state together with IsCompleted and IsFaulted. Errors are expected inside the task, not
 * as exceptions out of RunTask.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/animation_tasks/effects/fade_effects.h"
#include "core/animation_tasks/effects/motion_effects.h"
#include "core/animation_tasks/effects/rotation_effects.h"
#include "core/animation_tasks/effects/scale_effects.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace core::animation_tasks::effects;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Rises from 0 to 1 in one second with flat ends, so a run on this curve lasts about 1 s and the
// tests wait 1.1 s to be past its end.
const AnimationCurve kOne = AnimationCurve::EaseInOut(0, 0, 1, 1);

class Effects : public ::testing::Test {
 protected:
  // One frame has to pass first so that the frame time is no longer zero; the step inside RunTask
  // then already counts as 1/60 s.
  void SetUp() override { host.Step(1); }
  engine::HeadlessHost host;
};

TEST_F(Effects, ScaleInActivatesGrowsFromZeroAndLandsOnTheStartScale) {
  GameObject* g = GameObject::Create("in");
  g->transform()->setLocalScale({2, 3, 1});
  g->SetActive(false);
  ScaleIn effect(g->transform(), kOne);
  engine::Task<void> t = effect.RunTask();
  EXPECT_TRUE(g->activeSelf());
  EXPECT_LT(g->transform()->localScale().x, 0.01f);
  host.StepSeconds(1.0);
  EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-3);
  // Up to here the scale is compared with a tolerance. The exact start scale is expected only once
  // the run has ended.
  host.Step(2);  // one frame after the last step
  EXPECT_EQ(g->transform()->localScale(), Vector3(2, 3, 1));
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(Effects, ASecondScaleInStartsFromTheFirstRunsFirstStep) {
  GameObject* g = GameObject::Create("twice");
  ScaleIn effect(g->transform(), kOne);
  engine::Task<void> a = effect.RunTask();
  // A run lands on the scale it finds when it starts. The first one has already shrunk the target
  // to about 0.0008 of its size, as the curve gives 3u² - 2u³ at u = 1/60, so the second run takes
  // that as its goal and the target stays tiny.
  const Vector3 afterFirst = g->transform()->localScale();
  engine::Task<void> b = effect.RunTask();
  host.StepSeconds(1.1);
  ASSERT_TRUE(b.IsCompleted());
  EXPECT_EQ(g->transform()->localScale(), afterFirst);
}

TEST_F(Effects, ScaleOutEndsInactiveAtItsStartScaleAndStopsQuietlyWhenTheTargetGoes) {
  GameObject* g = GameObject::Create("out");
  g->transform()->setLocalScale({2, 2, 2});
  ScaleOut effect(g->transform(), kOne);
  engine::Task<void> t = effect.RunTask();
  host.StepSeconds(0.5);
  EXPECT_LT(g->transform()->localScale().x, 1.5f);
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  // The object is hidden first and foremost by being inactive; its scale is back at the start
  // value, so activating it again shows it at full size.
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(g->transform()->localScale(), Vector3(2, 2, 2));

  GameObject* h = GameObject::Create("gone");
  ScaleOut other(h->transform(), kOne);
  engine::Task<void> u = other.RunTask();
  engine::Destroy(h);
  // Destroy works at the end of the frame, so the run needs a further frame to notice that its
  // target has gone.
  host.Step(2);
  ASSERT_TRUE(u.IsCompleted());
  EXPECT_FALSE(u.IsFaulted());
}

// A target that goes with its scene mid-turn ends the turn; nothing is left to throw.
TEST_F(Effects, RotateEndsQuietlyWhenItsTargetIsDestroyed) {
  GameObject* g = GameObject::Create("rot");
  Rotate effect(g->transform(), kOne, 90);
  engine::Task<void> t = effect.RunTask();
  engine::Destroy(g);
  host.Step(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(Effects, GuardedEffectsOnAnAbsentTargetCompleteAndMoveFaults) {
  EXPECT_FALSE(ScaleIn(nullptr, kOne).RunTask().IsFaulted());
  EXPECT_FALSE(ScaleOut(nullptr, kOne).RunTask().IsFaulted());
  EXPECT_FALSE(FadeIn(nullptr, kOne).RunTask().IsFaulted());
  EXPECT_FALSE(FadeOut(nullptr, kOne).RunTask().IsFaulted());
  EXPECT_FALSE(Shaking(nullptr, kOne, {1, 0}, 1).RunTask().IsFaulted());
  EXPECT_FALSE(Bounce(nullptr, kOne, {1, 1}).RunTask().IsFaulted());
  // Move has no check for an absent target. Its error is stored in the task, so the caller has to
  // look at IsFaulted to see it.
  engine::Task<void> move = Move(nullptr, kOne, {1, 1}).RunTask();
  EXPECT_TRUE(move.IsFaulted());
}

TEST_F(Effects, FadeOutOnARichTextLabelHidesAtOnceAndFadeInOnlyShows) {
  GameObject* g = GameObject::Create("label");
  auto* text = g->AddComponent<engine::Text>();
  auto* cr = g->GetComponent<engine::CanvasRenderer>();
  ASSERT_NE(cr, nullptr);
  // An alpha of 0.3 is neither hidden nor full, so the last check can prove that neither fade
  // wrote to it. For a text both effects just switch the object off or on and complete without a
  // frame.
  cr->SetAlpha(0.3f);
  engine::Task<void> out = FadeOut(text, kOne).RunTask();
  EXPECT_TRUE(out.IsCompleted());
  EXPECT_FALSE(g->activeSelf());
  engine::Task<void> in = FadeIn(text, kOne).RunTask();
  EXPECT_TRUE(in.IsCompleted());
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FLOAT_EQ(cr->GetAlpha(), 0.3f);
}

TEST_F(Effects, FadeInRaisesTheUiRendererAlphaAndFadeOutUsesTheMaterialWithoutOne) {
  GameObject* g = GameObject::Create("img");
  auto* image = g->AddComponent<engine::Image>();
  auto* cr = g->GetComponent<engine::CanvasRenderer>();
  // The effect is a temporary that is gone after this line, while its run goes on for a second.
  // The run must therefore hold what it needs itself and not reach back into the effect.
  engine::Task<void> t = FadeIn(image, kOne).RunTask();
  EXPECT_LT(cr->GetAlpha(), 0.01f);
  host.StepSeconds(0.5);
  EXPECT_GT(cr->GetAlpha(), 0.3f);
  EXPECT_LT(cr->GetAlpha(), 0.7f);
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(cr->GetAlpha(), 1, 1e-5);
  EXPECT_EQ(image->color.a, 1);  // the graphic's own colour is untouched

  GameObject* s = GameObject::Create("sprite");
  auto* sprite = s->AddComponent<engine::SpriteRenderer>();
  // A sprite has no canvas renderer, so the fade goes to the material's alpha. The three different
  // colour channels would reveal a fade that touched more than the alpha.
  sprite->materialColor = {0.2f, 0.4f, 0.6f, 1};
  engine::Task<void> u = FadeOut(sprite, kOne).RunTask();
  host.StepSeconds(1.1);
  ASSERT_TRUE(u.IsCompleted());
  EXPECT_FALSE(s->activeSelf());
  EXPECT_NEAR(sprite->materialColor.a, 0, 1e-5);
  EXPECT_FLOAT_EQ(sprite->materialColor.g, 0.4f);
}

TEST_F(Effects, ACurveWithoutKeysFaultsAfterFadeInHasActivated) {
  GameObject* g = GameObject::Create("img");
  auto* image = g->AddComponent<engine::Image>();
  g->SetActive(false);
  engine::Task<void> t = FadeIn(image, AnimationCurve{}).RunTask();
  // The object is activated before the curve is looked at, so a failed fade in leaves it visible.
  // A missing curve faults in the same way as one without keys.
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_TRUE(g->activeSelf());
  EXPECT_TRUE(ScaleOut(g->transform(), std::nullopt).RunTask().IsFaulted());
}

TEST_F(Effects, BounceOvershootsMidwayAndSettlesOnTheDestinationSize) {
  GameObject* g = GameObject::Attach(GameObject::CreateDetached("ui", true), nullptr);
  auto* rect = dynamic_cast<engine::RectTransform*>(g->transform());
  ASSERT_NE(rect, nullptr);
  rect->sizeDelta = {100, 100};
  // Half a second of 1/60 frames evaluates exactly at d/2 for d = 0.5 after 15 steps.
  Bounce effect(rect, AnimationCurve::EaseInOut(0, 0, 0.5f, 1), {200, 150});
  engine::Task<void> t = effect.RunTask();
  // With the step inside RunTask these make 15 steps, 15/60 = 0.25 s, the middle of the curve.
  // There the size has grown by 1.6875 times the difference: 100 + 168.75 = 268.75 wide and 100 +
  // 84.375 = 184.375 high.
  host.Step(14);
  EXPECT_NEAR(rect->sizeDelta.x, 100 + 1.6875f * 100, 0.5f);
  EXPECT_NEAR(rect->sizeDelta.y, 100 + 1.6875f * 50, 0.5f);
  host.StepSeconds(0.3);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(rect->sizeDelta.x, 200, 1e-3);
  EXPECT_NEAR(rect->sizeDelta.y, 150, 1e-3);
}

TEST_F(Effects, TurnFlipsTheXOfTheScaleOnly) {
  GameObject* g = GameObject::Create("card");
  g->transform()->setLocalScale({2, 3, 4});
  Turn effect(g->transform(), AnimationCurve::EaseInOut(0, 0, 0.5f, 1));
  engine::Task<void> t = effect.RunTask();
  // RunTask's own step and these 29 make 30/60 = 0.5 s, one full pass of the curve, and the card
  // is edge-on with x at 0. A second pass brings x back to 2, so a turn lasts twice the curve.
  host.Step(29);  // t = 0.5
  EXPECT_NEAR(g->transform()->localScale().x, 0, 1e-4);
  EXPECT_EQ(g->transform()->localScale().y, 3);
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-4);
  EXPECT_EQ(g->transform()->localScale().z, 4);
}

TEST_F(Effects, ShakingStepsGoPlusPlusMinusMinusMinusPlusAndEndAtTheStart) {
  GameObject* g = GameObject::Create("shake");
  g->transform()->setPosition({1, 2, 3});
  Shaking effect(g->transform(), kOne, {3, 4}, 100);
  engine::Task<void> t = effect.RunTask();
  // The direction is normalised: {3, 4} has length 5, which gives {0.6, 0.8}.
  EXPECT_FLOAT_EQ(effect.shakingVector().x, 0.6f);
  std::vector<float> signs;
  float last = g->transform()->position().x;
  // Each entry is the direction of one step in x, the first measured from the start at x = 1.
  // Twelve entries cover the pattern of six twice.
  signs.push_back(last > 1 ? 1.f : -1.f);
  for (int i = 0; i < 11; ++i) {
    host.Step(1);
    const float x = g->transform()->position().x;
    signs.push_back(x > last ? 1.f : -1.f);
    last = x;
  }
  EXPECT_EQ(signs, (std::vector<float>{1, 1, -1, -1, -1, 1, 1, 1, -1, -1, -1, 1}));
  host.StepSeconds(1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(Effects, ScaleToWithoutACurveTakesOneSecondAndMoveFlattensDepth) {
  GameObject* g = GameObject::Create("to");
  g->transform()->setLocalScale({1, 1, 5});
  g->transform()->setPosition({0, 0, 7});
  engine::Task<void> s = ScaleTo(g, {3, 2}).RunTask();
  engine::Task<void> m = Move(g->transform(), kOne, {4, -4}).RunTask();
  // The targets are two-dimensional, so the depths of 5 and 7 are gone with the first step and do
  // not come back at the end.
  EXPECT_EQ(g->transform()->localScale().z, 0);
  EXPECT_EQ(g->transform()->position().z, 0);
  host.StepSeconds(0.9);
  EXPECT_FALSE(s.IsCompleted());
  host.StepSeconds(0.2);
  ASSERT_TRUE(s.IsCompleted());
  ASSERT_TRUE(m.IsCompleted());
  EXPECT_EQ(g->transform()->localScale(), Vector3(3, 2, 0));
  EXPECT_EQ(g->transform()->position(), Vector3(4, -4, 0));
}

TEST_F(Effects, JumpArcsToTheLeftOfTheTravelAndArrivesNearTheDestination) {
  GameObject* g = GameObject::Create("jump");
  engine::Task<void> t = Jump(g->transform(), kOne, {10, 0, 0}, 4).RunTask();
  host.StepSeconds(0.5);
  EXPECT_GT(g->transform()->position().y, 0.5f);  // travel to the right curves upward
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(g->transform()->position().x, 10, 0.01f);
  EXPECT_NEAR(g->transform()->position().y, 0, 0.01f);
}

TEST_F(Effects, PausedGameTimeHoldsEveryRun) {
  GameObject* g = GameObject::Create("pause");
  engine::Time::setTimeScale(0);
  // The frame time of the last normal frame would still apply to the first step, so one frame
  // passes at scale 0 before the run starts.
  host.Step(1);
  engine::Task<void> t = ScaleOut(g->transform(), kOne).RunTask();
  // 200 frames would be more than 3 s of running time, enough for three runs. With no game time
  // passing the curve stays at its start and the scale at 1.
  host.Step(200);
  EXPECT_FALSE(t.IsCompleted());
  EXPECT_EQ(g->transform()->localScale(), Vector3(1, 1, 1));
  engine::Time::setTimeScale(1);
  host.StepSeconds(1.1);
  EXPECT_TRUE(t.IsCompleted());
}

}  // namespace
