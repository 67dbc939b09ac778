// The awaitable show/hide animations and the stage camera they slide against.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frameworks/stages/fade_animations.h"
#include "frameworks/stages/mini_game_camera.h"
#include "frameworks/stages/scale_animations.h"
#include "frameworks/stages/slide_animations.h"

using namespace frameworks::stages;

namespace {

// Plays the pop, fade and slide animations on bare objects and steps the host past their
// durations, checking both the completed flag and where the object ends up. Most plays last one
// second and are stepped a little longer, so that the last frame surely falls after the end.
// MakeCamera supplies the view that the slide and camera tests measure against. The remaining
// tests need only the host.
class StageAnimationsTest : public ::testing::Test {
 protected:
  // The orthographic size is half the height of the view, so with the camera at the origin the
  // upper edge lies at y = 5, the number the tests below expect.
  MiniGameCamera* MakeCamera() {
    engine::GameObject* g = engine::GameObject::Create("Camera");
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    return g->AddComponent<MiniGameCamera>();
  }
  engine::HeadlessHost host;
};

TEST_F(StageAnimationsTest, PopInGrowsToTheScaleItHadAndReportsAtItsEnd) {
  struct Case {
    float scale;  // set just before the play
    float grows;
  } cases[] = {{2.0f, 2.0f}, {0.0f, 1.0f}};  // shrunk to nothing: the scale it woke with
  for (const Case& c : cases) {
    auto* pop = engine::GameObject::Create("Pop")->AddComponent<PopupStartAnimation>();
    pop->duration = 1.0f;
    // Set after AddComponent, so the component woke at the default scale of 1. With 2 the play
    // grows to 2; with 0 there is nothing to grow to and it falls back to that 1.
    pop->transform()->setLocalScale(engine::Vector3(c.scale));
    pop->PlayAnimation();
    EXPECT_EQ(pop->transform()->localScale(), engine::Vector3(0));
    EXPECT_FALSE(pop->AnimationCompleted());
    host.StepSeconds(0.5);
    EXPECT_FALSE(pop->AnimationCompleted());
    host.StepSeconds(0.6);
    EXPECT_TRUE(pop->AnimationCompleted());
    EXPECT_NEAR(pop->transform()->localScale().x, c.grows, 1e-4) << c.scale;
  }
}

TEST_F(StageAnimationsTest, PopInAfterAPopOutGrowsBackToTheAuthoredScale) {
  struct Case {
    const char* what;
    double popOutSeconds;  // how long the pop-out runs before the pop-in
  } cases[] = {{"after the pop-out ended", 1.2}, {"while the pop-out runs", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* g = engine::GameObject::Create("Button");
    // Set before the components are added, so both wake with the authored 1.5.
    g->transform()->setLocalScale(engine::Vector3(1.5f, 1.5f, 1));
    auto* in = g->AddComponent<PopupStartAnimation>();
    auto* out = g->AddComponent<PopupEndAnimation>();
    in->duration = out->duration = 1.0f;
    in->PlayAnimation();
    host.StepSeconds(1.2);
    out->PlayAnimation();
    // At 1.2 seconds the one-second pop-out is over; at 0.5 it is cut off halfway. In both cases
    // the pop-in must not take the scale it finds as its goal.
    host.StepSeconds(c.popOutSeconds);
    in->PlayAnimation();
    host.StepSeconds(1.2);
    EXPECT_TRUE(in->AnimationCompleted());
    // The pop-out counts as completed even when the pop-in interrupted it, so nothing that awaits
    // it is left hanging.
    EXPECT_TRUE(out->AnimationCompleted());
    const engine::Vector3 s = g->transform()->localScale();
    EXPECT_NEAR(s.x, 1.5f, 1e-4);
    EXPECT_NEAR(s.y, 1.5f, 1e-4);
    engine::DestroyImmediate(g);
  }
}

TEST_F(StageAnimationsTest, FadeInEndsAtItsValueAndOvershootsWithOutBack) {
  engine::GameObject* g = engine::GameObject::Create("Fade");
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  auto* fade = g->AddComponent<FadeInStartAnimation>();
  fade->fadeValue = 0.5f;
  fade->duration = 1.0f;
  fade->PlayAnimation();
  EXPECT_EQ(sr->color.a, 0.0f);
  float peak = 0;
  for (int i = 0; i < 70; ++i) {
    host.Step(1);
    // The overshoot is gone by the end, so the highest alpha has to be collected frame by frame.
    peak = std::max(peak, sr->color.a);
  }
  EXPECT_TRUE(fade->AnimationCompleted());
  EXPECT_NEAR(sr->color.a, 0.5f, 1e-4);
  EXPECT_GT(peak, 0.5f) << "OutBack overshoots on the way";
}

TEST_F(StageAnimationsTest, DestroyedTargetCountsAsFinished) {
  engine::GameObject* g = engine::GameObject::Create("Gone");
  auto* pop = g->AddComponent<PopupEndAnimation>();
  pop->PlayAnimation();
  bool ended = false;
  // The coroutine reaches its captures through the lambda object, so wait and the locals it refers
  // to must outlive the task.
  auto wait = [&]() -> engine::Task<void> {
    co_await IAwaitableAnimationExtensions::AnimationEndTask(pop);
    ended = true;
  };
  wait().Forget();
  engine::Destroy(g);
  host.Step(3);
  EXPECT_TRUE(ended);
}

TEST_F(StageAnimationsTest, CameraMeasuresTheViewOnceUntilItMoves) {
  MiniGameCamera* camera = MakeCamera();
  const float top = camera->upperBound().y;
  EXPECT_NEAR(top, 5.0f, 1e-4);
  // The second bound comes from the same measurement, so the count stays at 1.
  camera->lowerBound();
  EXPECT_EQ(camera->boundsComputations(), 1);
  // Moving the camera makes the kept bounds stale: the upper edge becomes 2 + 5 = 7 and a second
  // measurement is counted.
  camera->transform()->setPosition({0, 2, 0});
  EXPECT_NEAR(camera->upperBound().y, 7.0f, 1e-4);
  EXPECT_EQ(camera->boundsComputations(), 2);
}

TEST_F(StageAnimationsTest, SlideInStartsJustOffViewAndReusesItsPoints) {
  // The slide takes its starting point from the camera's view, so the camera has to exist before
  // the play.
  MakeCamera();
  engine::GameObject* g = engine::GameObject::Create("Slide");
  g->transform()->setPosition({1, -2, 0});
  auto* slide = g->AddComponent<SlideInStartAnimation>();
  slide->slideInType = SlideInType::FromUp;
  slide->duration = 1.0f;
  slide->PlayAnimation();
  // No renderer: a zero box at its place, so it starts with its position on the view's upper edge.
  EXPECT_NEAR(g->transform()->position().x, 1.0f, 1e-4);
  EXPECT_NEAR(g->transform()->position().y, 5.0f, 1e-4);
  host.StepSeconds(1.1);
  EXPECT_TRUE(slide->AnimationCompleted());
  EXPECT_NEAR(g->transform()->position().y, -2.0f, 1e-4);

  g->transform()->setPosition({3, 3, 0});  // moved meanwhile: the second play ignores it
  // Both points are kept from the first play, so it runs again from (1, 5) to (1, -2) and the move
  // to (3, 3) has no effect.
  slide->PlayAnimation();
  EXPECT_NEAR(g->transform()->position().x, 1.0f, 1e-4);
  EXPECT_NEAR(g->transform()->position().y, 5.0f, 1e-4);
  host.StepSeconds(1.1);
  EXPECT_NEAR(g->transform()->position().x, 1.0f, 1e-4);
  EXPECT_NEAR(g->transform()->position().y, -2.0f, 1e-4);
}

}  // namespace
