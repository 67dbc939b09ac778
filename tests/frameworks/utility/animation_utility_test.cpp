/*
 * Tests the awaitable tweens of AnimationUtility and the property setters of AnimReferenceUtility
 * on one sprite. A tween runs up to its first wait inside the call, so its first value can be read
 * before any frame, and its Task completes one wait after the last value. The tweens differ in
 * pace: ScaleIn adds the fixed step on every frame, ScaleOut goes by frame time, and the fades,
 * rotations and jump advance once per fixed step. The frame counts in the tests depend on that
 * difference.
 */
#include "frameworks/utility/animation_utility.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

using namespace engine;
using frameworks::utility::AnimationUtility;
using frameworks::utility::AnimReferenceUtility;

namespace {

// Smoothstep, the default ease-in-out from 0 to 1.
float Smooth(float p) { return p * p * (3 - 2 * p); }

// Frames of 0.125 s, fixed steps of 0.25 s: one fixed step every second frame, and every
// progress value is exact in binary.
class AnimationUtilityTest : public ::testing::Test {
 protected:
  // The fixed step must be set before a tween starts, since the tweens take their progress from
  // it. The closing Step lets one frame pass, so that frame time is the host's 0.125 s.
  void SetUp() override {
    Time::setFixedDeltaTime(0.25);
    obj = GameObject::Create("Piece");
    sprite = obj->AddComponent<SpriteRenderer>();
    host.Step();
  }
  HeadlessHost host{"", 0.125};
  GameObject* obj = nullptr;
  SpriteRenderer* sprite = nullptr;
};

// Progress goes 0.25, 0.5, 0.75, 1 in the call and three frames, so a duration of 1 takes less
// than half a second of frame time here. The old z of 7 is replaced by 1.
TEST_F(AnimationUtilityTest, ScaleInStepsEveryFrameByTheFixedStepAndEndsAtExactlyOne) {
  obj->transform()->setLocalScale({5, 5, 7});
  Task<void> t = AnimationUtility::ScaleIn(obj, 1);
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, Smooth(0.25f));
  EXPECT_FLOAT_EQ(obj->transform()->localScale().z, 1);
  host.Step();
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, Smooth(0.5f));
  host.Step(2);
  EXPECT_EQ(obj->transform()->localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(t.IsCompleted());  // completes one wait after the last value
  host.Step();
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, ScaleOutGoesByFrameTimeAndEndsAtZeroWithZOne) {
  Task<void> t = AnimationUtility::ScaleOut(obj, 1);  // 8 frames of 0.125 s
  // One frame of 0.125 s is already taken off inside the call: 1 - 0.125 = 0.875. Seven more
  // frames reach 0.
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, Smooth(0.875f));
  host.Step(7);
  EXPECT_EQ(obj->transform()->localScale(), Vector3(0, 0, 1));
  EXPECT_FALSE(t.IsCompleted());
  host.Step();
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, FadeInStepsPerFixedStepAndKeepsTheColour) {
  sprite->materialColor = Color(0.2f, 0.4f, 0.6f, 1);
  Task<void> t = AnimationUtility::FadeIn(sprite, 1);  // 4 fixed steps = 8 frames
  EXPECT_FLOAT_EQ(sprite->materialColor.a, Smooth(0.25f));  // shown almost transparent first
  EXPECT_FLOAT_EQ(sprite->materialColor.r, 0.2f);
  host.Step(4);  // two fixed steps
  // The call showed 0.25 and two fixed steps add 0.5. Smooth(0.75) is 0.5625 * 1.5 = 0.84375.
  EXPECT_FLOAT_EQ(sprite->materialColor.a, Smooth(0.75f));
  host.Step(2);
  EXPECT_FLOAT_EQ(sprite->materialColor.a, 1);
  EXPECT_FLOAT_EQ(sprite->materialColor.g, 0.4f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);  // the sprite's own colour is not the fade target
  // Two frames make the one fixed step that the tween still waits for after its last value.
  host.Step(2);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, ADestroyedObjectEndsTheTweenQuietly) {
  LogCapture log;
  // The durations are shorter than one fixed step, so the tweens have little left but their
  // closing wait when the object is destroyed. They must come out of that wait without touching
  // it.
  Task<void> scale = AnimationUtility::ScaleIn(obj, 0.1f);
  Task<void> fade = AnimationUtility::FadeOut(sprite, 0.1f);
  Task<void> move = AnimationUtility::MoveTo(obj, {5, 0, 0}, 0.1f);
  // Taken while the object is still alive; afterwards it reads as gone, and the last check can
  // pass it on.
  Ref<GameObject> gone(obj);
  Destroy(obj);
  host.Step(3);
  EXPECT_TRUE(scale.IsCompleted());
  EXPECT_TRUE(fade.IsCompleted());
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_FALSE(scale.IsFaulted() || fade.IsFaulted() || move.IsFaulted());
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Error) << line.text;
  // Already gone at the call: completes at once (the handle, not the freed pointer, is passed).
  EXPECT_TRUE(AnimationUtility::ScaleOut(gone).IsCompleted());
}

TEST_F(AnimationUtilityTest, RotateTakesTheShorterWayRound) {
  obj->transform()->setLocalEulerAngles({0, 0, 350});
  // From 350 to 10 is 20 degrees forward through 0, or 340 degrees back. Halfway on the short way
  // is 360, the same as 0.
  Task<void> t = AnimationUtility::Rotate(obj, {0, 0, 10}, 1);
  host.Step(2);  // p = 0.5, halfway: 0 degrees
  // DeltaAngle compares around the circle, so 359.999 counts as close to 0.
  EXPECT_NEAR(DeltaAngle(obj->transform()->localEulerAngles().z, 0), 0, 1e-3);
  host.Step(4);
  EXPECT_NEAR(DeltaAngle(obj->transform()->localEulerAngles().z, 10), 0, 1e-3);
  host.Step(2);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, JumpToPeaksAtHalfwayAndLands) {
  Task<void> t = AnimationUtility::JumpTo(obj, {4, 0, 2}, 1.5f, 1);
  host.Step(2);  // v = 0.5: the jump term is the full height
  EXPECT_NEAR(obj->transform()->localPosition().y, 1.5f, 1e-5);
  EXPECT_NEAR(obj->transform()->localPosition().x, 2, 1e-5);
  // Three fixed steps: two bring progress from 0.5 to 1 and the third is the closing wait.
  host.Step(6);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3(4, 0, 2));
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, RotateLoopTurnsThereAndBackUntilTheObjectGoes) {
  Task<void> t = AnimationUtility::RotateLoop(obj, {0, 0, 90}, 1);
  host.Step(8);  // one leg: 4 fixed steps plus the closing wait
  // The way back began as the first leg closed, with progress 0.25. Two more fixed steps make
  // 0.75, so the angle is well below 90.
  host.Step(4);
  EXPECT_LT(obj->transform()->localEulerAngles().z, 90);  // on its way back
  EXPECT_FALSE(t.IsCompleted());
  // The loop has no end of its own; destroying the object is what lets its Task complete.
  Destroy(obj);
  host.Step(4);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(AnimationUtilityTest, ReferenceSettersHandleWhatHasTheirPropertyAndLogTheRest) {
  LogCapture log;
  sprite->color = Color(0.1f, 0.2f, 0.3f, 1);
  // This setter writes the sprite's own colour, unlike the fades, which change materialColor.
  AnimReferenceUtility::ChangeTransparency(sprite, 0.25f);
  EXPECT_EQ(sprite->color, Color(0.1f, 0.2f, 0.3f, 0.25f));
  // A component is accepted in place of its object: the scale lands on the transform of the object
  // that carries the sprite, with z held at 1.
  AnimReferenceUtility::ChangeScale(sprite, 3);
  EXPECT_EQ(obj->transform()->localScale(), Vector3(3, 3, 1));
  AnimReferenceUtility::ChangeScale(obj, 2);
  EXPECT_EQ(obj->transform()->localScale(), Vector3(2, 2, 1));
  // A plain object has a transform but no colour, so the call logs a message and changes nothing.
  // A null target below is reported in the same way.
  AnimReferenceUtility::ChangeTransparency(obj, 0.5f);
  EXPECT_TRUE(log.Contains("The object does not contain Color property."));
  AnimReferenceUtility::ChangeScale(nullptr, 2);
  EXPECT_TRUE(log.Contains("The object does not contain Transform property."));
}

}  // namespace
