/*
 * Runs the tasks of the sequence namespace, some of which act on a whole group below a parent and
 * others on one target. RunTask applies a first step at once, and the host's frames apply the
 * rest, so the expected values count one step more than the frames stepped. The tests also fix how
 * a run ends: on its end value or back at its start, quietly when a target is destroyed, and, for
 * an absent parent or curve, either completed or faulted depending on the task.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/animation_tasks/sequence/fade.h"
#include "core/animation_tasks/sequence/move.h"
#include "core/animation_tasks/sequence/scale.h"
#include "core/animation_tasks/sequence/still.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace {

using namespace core::animation_tasks::sequence;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// StepSeconds(0.5) is 30 frames of this length. With the step inside RunTask that makes the 31 *
// kDt used below.
constexpr float kDt = 1.0f / 60.0f;
// The value at u of an EaseInOut curve from (0, 0) to (1, 1): 0 at 0, 0.5 at 0.5, 1 at 1. It lets
// the tests work out expected values without asking the curve class.
float Smooth(float u) { return 3 * u * u - 2 * u * u * u; }

class SequenceTasks : public ::testing::Test {
 protected:
  void SetUp() override { host.Step(1); }  // the frame time is one frame from here on
  engine::HeadlessHost host;
};

TEST_F(SequenceTasks, FadeOutWithTheDefaultCurveEndsTransparentAndFillsTheCurveIn) {
  GameObject* root = GameObject::Create("group");
  auto* sprite = root->AddComponent<engine::SpriteRenderer>();
  GameObject* child = GameObject::Create("child");
  child->SetParent(root);
  // The group holds a sprite on the parent itself and an image on a child, so both kinds of
  // picture and both levels have to be reached by the fade.
  auto* image = child->AddComponent<engine::Image>();
  Fade fade(root->transform(), Mode::Out);
  engine::Task<void> t = fade.RunTask();
  // The first step is applied before RunTask returns.
  EXPECT_NEAR(sprite->color.a, 1 - Smooth(kDt), 1e-5);
  EXPECT_NEAR(image->color.a, 1 - Smooth(kDt), 1e-5);
  // The default curve is written back into the task's own arguments, so it can be read there once
  // RunTask has been called.
  ASSERT_TRUE(fade.args().curve.has_value());
  EXPECT_EQ(*fade.args().curve, AnimationCurve::EaseInOut(0, 0, 1, 1));
  host.StepSeconds(1.1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
  EXPECT_NEAR(sprite->color.a, 0, 1e-5);
  EXPECT_NEAR(image->color.a, 0, 1e-5);
}

TEST_F(SequenceTasks, FadeImagesDivideByTheEndValueSpritesDoNot) {
  GameObject* root = GameObject::Create("group");
  auto* sprite = root->AddComponent<engine::SpriteRenderer>();
  auto* image = GameObject::Create("img")->AddComponent<engine::Image>();
  image->gameObject()->SetParent(root);
  Fade fade(root->transform(), Mode::Out, AnimationCurve::EaseInOut(0, 0, 1, 2));
  engine::Task<void> t = fade.RunTask();
  host.StepSeconds(0.5);
  // Smooth(31/60) is about 0.525, so c is about 1.05. The sprite takes 1 - c, about -0.05, and the
  // image 1 - c/2, about 0.475. A sprite's alpha is not held at 0 and ends at 1 - 2 = -1.
  const float c = 2 * Smooth(31 * kDt);  // 31 steps so far
  EXPECT_NEAR(sprite->color.a, 1 - c, 1e-4);
  EXPECT_NEAR(image->color.a, 1 - c / 2, 1e-4);
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(sprite->color.a, -1, 1e-5);
  EXPECT_NEAR(image->color.a, 0, 1e-5);
}

TEST_F(SequenceTasks, FadeCompletesAtOnceWhenAPictureOfTheGroupIsDestroyed) {
  GameObject* root = GameObject::Create("group");
  auto* keep = root->AddComponent<engine::SpriteRenderer>();
  GameObject* child = GameObject::Create("child");
  child->SetParent(root);
  child->AddComponent<engine::SpriteRenderer>();
  Fade fade(root->transform(), Mode::In);
  engine::Task<void> t = fade.RunTask();
  host.Step(10);
  engine::Destroy(child);
  host.Step(2);  // the components go at the end of the frame
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
  // One lost picture ends the fade for the whole group. The remaining sprite stops at about 0.1,
  // where the curve stood after some twelve steps, and is not taken on to its end value.
  const float last = keep->color.a;
  EXPECT_GT(last, 0);
  EXPECT_LT(last, 0.5f);
  host.Step(5);
  EXPECT_EQ(keep->color.a, last);
}

TEST_F(SequenceTasks, FadeWithoutParentCompletesAtOnce) {
  Fade fade(nullptr, Mode::In);
  engine::Task<void> t = fade.RunTask();
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(SequenceTasks, ScaleInOnAGroupScalesEveryTransformWithDepthZero) {
  GameObject* root = GameObject::Create("group");
  root->transform()->setLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("child");
  child->SetParent(root);
  child->transform()->setLocalScale({1, 1, 1});
  Scale scale(root->transform(), false, false, Mode::In);
  engine::Task<void> t = scale.RunTask();
  // Each transform is scaled from its own local scale by the same factor, 2 * f for the parent and
  // 1 * f for the child. The child thus shrinks twice on screen, by its own factor and by its
  // parent's.
  const float f = Smooth(kDt);
  EXPECT_NEAR(root->transform()->localScale().x, 2 * f, 1e-5);
  EXPECT_NEAR(child->transform()->localScale().y, f, 1e-5);
  EXPECT_EQ(root->transform()->localScale().z, 0);
  EXPECT_EQ(child->transform()->localScale().z, 0);
  host.StepSeconds(1.1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(root->transform()->localScale().x, 2, 1e-5);
}

TEST_F(SequenceTasks, ScaleWithoutParentFaults) {
  Scale scale(nullptr, true, true, Mode::In);
  engine::Task<void> t = scale.RunTask();
  // Unlike Fade, which completes normally without a parent, Scale ends faulted. A faulted task
  // counts as completed too, so IsCompleted alone does not tell success from failure; Result()
  // throws the stored error.
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), engine::MissingReferenceError);
}

TEST_F(SequenceTasks, ScalingEndsAtTheEndValueOrTheStartAndStopsQuietlyOnADestroyedTarget) {
  struct Case {
    bool startScaleOnEnd;
    float expected;
  };
  // The curve is a factor on the start scale that rises from 1 to 1.2. The flag decides what
  // remains afterwards: 1.2 when it is false, the start scale of 1 when it is true.
  for (const Case& c : {Case{false, 1.2f}, Case{true, 1.0f}}) {
    GameObject* g = GameObject::Create("s");
    Scaling scaling(g->transform(), c.startScaleOnEnd, AnimationCurve::Linear(0, 1, 1, 1.2f));
    engine::Task<void> t = scaling.RunTask();
    host.StepSeconds(1.1);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_NEAR(g->transform()->localScale().x, c.expected, 1e-5) << c.startScaleOnEnd;
  }
  GameObject* g = GameObject::Create("gone");
  Scaling scaling(g->transform(), true);
  engine::Task<void> t = scaling.RunTask();
  host.Step(3);
  engine::Destroy(g);
  host.Step(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(SequenceTasks, MoveTravelsOnDepthZeroAndJumpsBackWithItsStartDepth) {
  GameObject* g = GameObject::Create("m");
  g->transform()->setPosition({1, 2, 5});
  // The last argument sends the target back to its start when the run ends. Halfway x is about 1 +
  // 10 * 0.525 = 6.25, and at the end the whole start position returns, with the depth of 5 that
  // the first step had set to 0.
  Move move(g->transform(), {11, 2}, true);
  engine::Task<void> t = move.RunTask();
  EXPECT_EQ(g->transform()->position().z, 0);
  host.StepSeconds(0.5);
  EXPECT_NEAR(g->transform()->position().x, 1 + 10 * Smooth(31 * kDt), 1e-4);
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 5));
}

// A target that goes with its scene mid-move ends the move; nothing is left to throw.
TEST_F(SequenceTasks, MoveEndsQuietlyWhenItsTargetIsDestroyed) {
  GameObject* g = GameObject::Create("m");
  Move move(g->transform(), {1, 1}, false);
  engine::Task<void> t = move.RunTask();
  engine::Destroy(g);
  host.Step(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.IsFaulted());
}

TEST_F(SequenceTasks, ThrowOnScreenLeavesTheStartPointArrivesAfterPoint65AndEndsAfterOneSecond) {
  GameObject* root = GameObject::Create("group");
  GameObject* child = GameObject::Create("child");
  child->SetParent(root);
  // The child's own place is the destination, and {-5, 0} is where the throw begins. Its depth of
  // 3 is lost on the way, so it comes to rest at (5, 5, 0).
  child->transform()->setPosition({5, 5, 3});
  ThrowOnScreen thrower(root->transform(), {-5, 0});
  engine::Task<void> t = thrower.RunTask();
  const Vector3 first = child->transform()->position();
  EXPECT_NE(first, Vector3(-5, 0, 0));  // the first step is applied at once
  EXPECT_EQ(first.z, 0);
  host.StepSeconds(0.7);
  EXPECT_NEAR(child->transform()->position().x, 5, 1e-5);
  // The child has already arrived, but the task goes on until a full second has passed. Code that
  // waits for the task waits for this rest as well.
  EXPECT_FALSE(t.IsCompleted());
  host.StepSeconds(0.35);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(child->transform()->position(), Vector3(5, 5, 0));
}

TEST_F(SequenceTasks, SmoothColoringWaitsForTheFirstKeyAndEndsOnTheTargetColour) {
  auto* sprite = GameObject::Create("c")->AddComponent<engine::SpriteRenderer>();
  const engine::Color from(1, 0, 0, 1), to(0, 0.25f, 1, 0.5f);
  sprite->color = from;
  // The first key lies at 0.5 s and the last at 1.5 s. The checks fall at about 0.45 s, before the
  // first key, at 1.05 s, between the two, and at 2.05 s, after the last.
  SmoothColoring coloring(sprite, from, to, AnimationCurve::EaseInOut(0.5f, 0, 1.5f, 1));
  engine::Task<void> t = coloring.RunTask();
  host.StepSeconds(0.45);
  EXPECT_EQ(sprite->color, from);
  host.StepSeconds(0.6);
  EXPECT_GT(sprite->color.b, 0);
  EXPECT_LT(sprite->color.b, 1);
  host.StepSeconds(1);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(sprite->color, to);
}

TEST_F(SequenceTasks, CurveMoveArrivesAlongAnArcAndNeedsACurve) {
  GameObject* g = GameObject::Create("cm");
  CurveMove move(g->transform(), {10, 0}, AnimationCurve::EaseInOut(0, 0, 1, 1));
  engine::Task<void> t = move.RunTask();
  host.StepSeconds(0.5);
  // The absolute value leaves open to which side the path bends.
  EXPECT_GT(std::abs(g->transform()->position().y), 0.1f);  // off the straight line
  host.StepSeconds(0.6);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_NEAR(g->transform()->position().x, 10, 1e-4);
  EXPECT_NEAR(g->transform()->position().y, 0, 1e-4);

  CurveMove missing(g->transform(), {1, 1}, std::nullopt);
  engine::Task<void> f = missing.RunTask();
  EXPECT_TRUE(f.IsFaulted());
}

TEST_F(SequenceTasks, RotateAndShakeCompleteOneFrameLaterAndMoveNothing) {
  GameObject* g = GameObject::Create("still");
  Rotate rotate(g->transform());
  Shake shake(g->transform());
  engine::Task<void> a = rotate.RunTask();
  engine::Task<void> b = shake.RunTask();
  // Neither task changes the target, yet neither is complete on return. Whoever waits for one
  // gives up a frame.
  EXPECT_FALSE(a.IsCompleted());
  EXPECT_FALSE(b.IsCompleted());
  host.Step(1);
  EXPECT_TRUE(a.IsCompleted());
  EXPECT_TRUE(b.IsCompleted());
  EXPECT_EQ(g->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(SequenceTasks, TwoRunsOfOneFadeOverlap) {
  GameObject* root = GameObject::Create("group");
  root->AddComponent<engine::SpriteRenderer>();
  Fade fade(root->transform(), Mode::In);
  engine::Task<void> a = fade.RunTask();
  host.StepSeconds(0.5);
  // The same object is started again while its first run is halfway. Each run has to keep its own
  // elapsed time: at 1.1 s the first is over and the second is 0.6 s old, and it ends by 1.6 s.
  engine::Task<void> b = fade.RunTask();
  host.StepSeconds(0.6);
  EXPECT_TRUE(a.IsCompleted());
  EXPECT_FALSE(b.IsCompleted());
  host.StepSeconds(0.5);
  EXPECT_TRUE(b.IsCompleted());
}

}  // namespace
