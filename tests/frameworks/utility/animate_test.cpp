/*
 * Drives the Animate tweener through a simulated clock of 0.1 s frames and compares the transform
 * and sprite with values worked out by hand. A call writes its first step at once, and later
 * frames continue it as a routine on a host component. Move, scale, rotation and colour are
 * separate channels: a new call replaces the run on its own channel and leaves the others alone.
 * The tests also cover what ends a run early, such as a disabled host or a destroyed object.
 */
#include "frameworks/utility/animate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_mesh_3d.h"
#include "engine/time/time.h"

using namespace engine;
using frameworks::utility::Animate;

namespace {

// An empty component whose only job is to carry the routines, so a test can disable or destroy it
// without touching the sprite.
class TweenHost : public Component {
  KL_COMPONENT(TweenHost, Component)
};

// The default curve is 1 - (1 - t)^3.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// With 0.1 s frames, the default duration of 0.5 s makes five steps of t = 0.2, and the first is
// taken inside the call. N calls to Step therefore show t = 0.2 * (N + 1).
class AnimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = GameObject::Create("Piece");
    sprite = obj->AddComponent<SpriteRenderer>();
    hostComp = obj->AddComponent<TweenHost>();
    host.Step();  // a frame so the delta time is the host's
  }
  HeadlessHost host{"", 0.1};
  GameObject* obj = nullptr;
  SpriteRenderer* sprite = nullptr;
  TweenHost* hostComp = nullptr;
};

TEST_F(AnimateTest, MoveAppliesTheFirstStepInTheCallAndLandsExactlyOnTheEnd) {
  Animate a(hostComp, true);
  a.Move(Vector3(10, 0, 0));
  const float expected[] = {EaseOut(0.2f), EaseOut(0.4f), EaseOut(0.6f), EaseOut(0.8f), 1.0f};
  // The value is checked before stepping, so round 0 sees what the call itself wrote. The channel
  // is still busy on the frame that reaches the end.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(obj->transform()->localPosition().x, 10 * expected[i], 1e-4) << "step " << i;
    EXPECT_TRUE(a.IsBusy(Animate::Channel::Move));
    host.Step();
  }
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 10);
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Move));  // idle the frame after the last step
}

TEST_F(AnimateTest, ANewCallOnAChannelReplacesItsRunAndLeavesOtherChannelsRunning) {
  Animate a(hostComp, true);
  a.Move(Vector3(10, 0, 0));
  a.Scale(2.0f, 1.0f);
  host.Step();
  // x0 is 10 * (1 - 0.6^3) = 7.84. The second move starts there, and its first step gives 7.84 -
  // 12.84 * 0.488, about 1.57.
  const float x0 = obj->transform()->localPosition().x;
  EXPECT_NEAR(x0, 10 * EaseOut(0.4f), 1e-4);
  a.Move(Vector3(-5, 0, 0));  // from where the first move stopped
  EXPECT_NEAR(obj->transform()->localPosition().x, x0 + (-5 - x0) * EaseOut(0.2f), 1e-4);
  host.Step();
  EXPECT_NEAR(obj->transform()->localPosition().x, x0 + (-5 - x0) * EaseOut(0.4f), 1e-4);
  host.Step(3);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, -5);
  // A first run that was still alive would have pulled x back towards 10 in these frames.
  host.Step(3);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, -5);  // the first run never writes again
  // The scale channel went on by itself: 1 s in 0.1 s frames, done by now.
  host.Step(3);
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 2);
}

TEST_F(AnimateTest, DisablingTheHostStopsEveryChannelAndALaterStartRunsAnew) {
  Animate a(hostComp, true);
  a.Move(Vector3(10, 0, 0), 1.0f);
  a.Colorize(0.0f, 1.0f);
  host.Step();
  const Vector3 p = obj->transform()->localPosition();
  const float alpha = sprite->color.a;
  hostComp->setEnabled(false);
  host.Step(20);
  EXPECT_EQ(obj->transform()->localPosition(), p);
  EXPECT_FLOAT_EQ(sprite->color.a, alpha);
  EXPECT_TRUE(a.IsBusy(Animate::Channel::Move));  // the flag stays; the routine is gone
  hostComp->setEnabled(true);
  // Two seconds, more than the whole tween needed, so a resumed run would have shown.
  host.Step(20);
  EXPECT_EQ(obj->transform()->localPosition(), p);  // nothing resumes by itself
  // The stale busy flag does not block a new call. Five steps finish the move and one more frame
  // clears the flag.
  a.Move(Vector3(0, 0, 0), 0.5f);
  host.Step(6);
  EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 0);
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Move));
}

TEST_F(AnimateTest, MoveOnAnInactiveObjectDoesNothingAlsoAfterActivation) {
  Animate a(hostComp, true);
  obj->SetActive(false);
  a.Move(Vector3(10, 0, 0));
  // The call made while inactive was dropped, not queued, so activation has nothing to start.
  obj->SetActive(true);
  host.Step(10);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Move));
}

TEST_F(AnimateTest, ImmediateSettersAndZeroDuration) {
  obj->transform()->setLocalScale({2, 3, 4});
  Animate a(hostComp, true);
  // The factor applies to the scale captured at construction: (2, 3, 4) * 2 = (4, 6, 8).
  a.Scale(2.0f, 0.0f);  // zero duration: the end value inside the call
  EXPECT_EQ(obj->transform()->localScale(), Vector3(4, 6, 8));
  // Zero is held at a factor of 0.001, so x becomes 2 * 0.001 = 0.002. Only x and y are scaled; z
  // returns to the captured 4, not the 8 left by the call before.
  a.SetScale(0.0f);
  EXPECT_NEAR(obj->transform()->localScale().x, 0.002f, 1e-7);
  EXPECT_NEAR(obj->transform()->localScale().y, 0.003f, 1e-7);
  EXPECT_FLOAT_EQ(obj->transform()->localScale().z, 4);
  a.Scale(1.0f, 0.5f);  // back to the captured scale
  host.Step(6);
  EXPECT_EQ(obj->transform()->localScale(), Vector3(2, 3, 4));
  // Colorize starts from the cached colour, not from what someone else wrote.
  sprite->color = Color(0, 0, 0, 1);
  // The cached colour is white, so red stays 1 and alpha falls to 1 - 0.488 = 0.512. Starting from
  // the black just written, red would be 0.488.
  a.Colorize(Color(1, 1, 1, 0), 0.5f);
  EXPECT_NEAR(sprite->color.a, 1 - EaseOut(0.2f), 1e-5);
  EXPECT_NEAR(sprite->color.r, 1, 1e-6);
  a.SetOrder(7);
  EXPECT_EQ(sprite->sortingOrder, 7);
  a.SetVisible(false);
  EXPECT_FALSE(sprite->enabled());
}

TEST_F(AnimateTest, RotateUsesTheCachedAnglesSoZeroTo360IsAFullTurn) {
  Animate a(hostComp, true);
  a.Rotate(360.0f, 0.5f);
  // t = 0.6 here, so the angle is 360 * (1 - 0.4^3), about 337. Angles read back from the
  // transform would make 0 and 360 the same and give no turn at all.
  host.Step(2);
  EXPECT_GT(a.Rotation().z, 180);
  host.Step(4);
  EXPECT_FLOAT_EQ(a.Rotation().z, 360);
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Rotate));
}

TEST_F(AnimateTest, AnObjectWithoutSpriteOrTextHasNoColour) {
  GameObject* bare = GameObject::Create("Bare");
  auto* h = bare->AddComponent<TweenHost>();
  Animate a(h, true);
  // With no colour target the call starts no routine, so the channel does not become busy.
  a.Colorize(0.5f);
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Color));
  EXPECT_EQ(a.GetColor(), Color::clear());
  a.SetVisible(false);  // nothing to hide, no crash
  a.SetOrder(3);
}

TEST_F(AnimateTest, BounceCurveScalesThereAndBack) {
  Animate a(hostComp, true);
  a.Scale(1.2f, 1.0f, a.BounceCurve());
  host.Step(4);  // t = 0.5
  EXPECT_NEAR(obj->transform()->localScale().x, 1.2f, 1e-5);
  // The curve is back at its start value when t reaches 1, so the tween ends on the original scale
  // and not on 1.2.
  host.Step(6);
  EXPECT_NEAR(obj->transform()->localScale().x, 1.0f, 1e-5);
}

}  // namespace

namespace {

TEST_F(AnimateTest, ArcMovePassesThroughTheQuadraticBezierAndReplacesAStraightMove) {
  Animate a(hostComp, true);
  a.Move(Vector3(10, 10, 0), 1.0f);
  // The linear curve keeps t uneased, so the Bezier can be checked directly: at t = 0.4, x is 4
  // and y is 2 * 0.6 * 0.4 * 10 = 4.8.
  a.MoveArc(Vector3(0, 0, 0), Vector3(5, 10, 0), Vector3(10, 0, 0), 0.5f, AnimationCurve::Linear(0, 0, 1, 1));
  host.Step(1);  // t = 0.4
  const float t = 0.4f;
  const float y = 2 * (1 - t) * t * 10;  // Bezier y with control point at 10
  EXPECT_NEAR(obj->transform()->localPosition().y, y, 1e-4);
  EXPECT_NEAR(obj->transform()->localPosition().x, 10 * t, 1e-4);
  // Long enough for the replaced straight move to have reached y = 10; ending at y = 0 shows it
  // was stopped.
  host.Step(10);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3(10, 0, 0));
}

TEST_F(AnimateTest, SetPositionZKeepsAMoveGoingAtTheNewDepthWhileSetPositionStopsIt) {
  Animate a(hostComp, true);
  a.Move(Vector3(10, 0, 0));
  a.SetPositionZ(3);
  host.Step(6);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3(10, 0, 3));
  a.Move(Vector3(0, 0, 3));
  // A two-dimensional position leaves z alone, so the depth of 3 remains in the result.
  a.SetPosition(Vector2(4, 4));
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Move));
  host.Step(6);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3(4, 4, 3));
}

TEST_F(AnimateTest, AGoneHostOrTransformEndsTheChannelsQuietly) {
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<SpriteRenderer>();
  // Host and target are different objects here, so the target can go while the routines still have
  // a living host.
  Animate a(hostComp, other->transform());
  a.Move(Vector3(10, 0, 0), 1.0f);
  a.Colorize(Color(1, 0, 0, 1), 1.0f);
  host.Step();
  Destroy(other);  // the animated object goes while the host lives
  host.Step(20);
  // The routine noticed the loss and ended by itself, clearing its flag. A disabled host, by
  // contrast, leaves the flag set.
  EXPECT_FALSE(a.IsBusy(Animate::Channel::Move));
  Animate b(hostComp, true);
  b.Scale(3.0f, 1.0f);
  host.Step();
  Destroy(obj);  // a lesson restart destroys the old copy with its host
  host.Step(20);
  b.Scale(1.0f);  // later calls on the dead tweener do nothing
  SUCCEED();
}

}  // namespace

namespace {

TEST_F(AnimateTest, AlphaFormsOfColorizeAndA3DTextAsColourTarget) {
  GameObject* label = GameObject::Create("Label");
  auto* text = label->AddComponent<TextMesh3D>();
  text->color = Color(0.5f, 0.25f, 1, 1);
  auto* h = label->AddComponent<TweenHost>();
  Animate a(h, true);
  // The three numbers are start alpha, end alpha and duration.
  a.Colorize(1.0f, 0.0f, 0.5f);  // alpha from 1 to 0, rgb of the cached colour
  host.Step(6);
  EXPECT_EQ(text->color, Color(0.5f, 0.25f, 1, 0));
  EXPECT_EQ(a.GetColor(), text->color);
  // A single number replaces only the alpha and keeps the cached red, green and blue.
  a.SetColor(0.75f);
  EXPECT_EQ(text->color, Color(0.5f, 0.25f, 1, 0.75f));
}

TEST_F(AnimateTest, SpringCurveOvershootShowsOnScale) {
  Animate a(hostComp, true);
  obj->transform()->setLocalScale({0, 0, 0});
  a.Scale(Vector3(0), Vector3(1), 1.0f, a.SpringCurve());
  float peak = 0;
  // Twelve rounds cover the ten steps of a 1 s tween with frames to spare. The peak is read before
  // stepping, so the value written by the call counts too.
  for (int i = 0; i < 12; ++i) {
    peak = std::max(peak, obj->transform()->localScale().x);
    host.Step();
  }
  EXPECT_GT(peak, 1.0f);  // scale is not clamped
  EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 1);
}

}  // namespace
