/*
 * Drives an Animator through a controller loaded from fixture content and checks which state it is
 * in after a counted number of frames. Each test starts from a fresh parent and child pair,
 * changes parameters or settings, then steps the host so that states and sampled transforms
 * advance. The 0.1 s frame sets the arithmetic: the 0.5 s intro takes five steps, so tests about
 * the later states begin with host.Step(5) to reach Idle.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"

using namespace engine;

namespace {

// 10 frames a second.
class Animating : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content root must be set before the controller is loaded below, because its path is
    // relative to that root.
    Resources::SetContentRoot(std::string(KL_SOURCE_DIR) + "/tests/engine/animation/fixtures");
    g = GameObject::Create("Menu");
    panel = GameObject::Create("Panel");
    panel->transform()->SetParent(g->transform(), false);
    animator = g->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Anim/Panel"));
    ASSERT_NE(animator->runtimeController(), nullptr);
  }
  bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

  // Declared first, so it exists before SetUp creates any object. Each step is 0.1 s.
  HeadlessHost host{"", 0.1};
  GameObject* g = nullptr;
  GameObject* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(Animating, ExitTimeLeavesTheDefaultStateAfterItsClip) {
  EXPECT_TRUE(In("Intro"));
  EXPECT_TRUE(In("Base Layer.Intro")) << "full path names match too";
  host.Step(2);
  EXPECT_NEAR(g->transform()->localScale().x, 0.4f, 1e-4) << "intro clip sampled";
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  // Two frames are 0.2 s of a 0.5 s clip: 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  // Four frames make 0.4 s, still inside the clip; the fifth reaches 0.5 s and leaves the state.
  host.Step(2);
  EXPECT_TRUE(In("Intro"));
  host.Step(1);
  EXPECT_TRUE(In("Idle"));
  EXPECT_FALSE(In("Intro"));
}

TEST_F(Animating, BoolParameterSwitchesStatesBothWays) {
  host.Step(5);
  ASSERT_TRUE(In("Idle"));
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  animator->SetBool(Animator::StringToHash("IsOpen"), true);
  EXPECT_TRUE(animator->GetBool("IsOpen")) << "name and hash reach the same parameter";
  host.Step();
  EXPECT_TRUE(In("Open"));
  host.Step(3);
  EXPECT_NEAR(panel->transform()->localPosition().y, 3, 1e-3) << "child path sampled";
  animator->SetBool("IsOpen", false);
  host.Step();
  EXPECT_TRUE(In("Idle"));
}

TEST_F(Animating, TriggerFiresOnceFromAnyState) {
  host.Step(5);
  animator->SetTrigger("Pop");
  host.Step();
  EXPECT_TRUE(In("Burst"));
  // Ten frames let Burst finish. A trigger that stayed set would fire again from Idle.
  host.Step(10);
  EXPECT_TRUE(In("Idle")) << "trigger consumed: not re-entered";
  animator->SetTrigger("Pop");
  // Reset before any frame runs, so no transition gets to see the trigger.
  animator->ResetTrigger("Pop");
  host.Step(2);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(Animating, NumericConditionsAndTransitionDuration) {
  host.Step(5);
  EXPECT_EQ(animator->GetInteger("Level"), 1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  animator->SetInteger("Level", 3);
  host.Step();
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(In("Idle")) << "the source stays current during the transition";
  host.Step(3);
  EXPECT_TRUE(In("High"));
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(Animating, DisabledAnimatorIsFrozen) {
  host.Step(2);
  animator->setEnabled(false);
  // Ten frames are a full second, twice the intro's length, so a running animator would have left
  // the state.
  host.Step(10);
  EXPECT_TRUE(In("Intro"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4);
  animator->setEnabled(true);
  // The clock continues from 0.2 s: three more frames reach 0.5 s.
  host.Step(3);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(Animating, OverrideControllerSwapsAClipAndReportsItsLength) {
  auto ov = std::make_unique<AnimatorOverrideController>();
  ov->controller = Ref<AnimatorController>(animator->runtimeController());
  // Adopt takes over the unique_ptr, so the object is used through the returned pointer from here
  // on.
  AnimatorOverrideController* o = static_cast<AnimatorOverrideController*>(Resources::Adopt(std::move(ov)));
  o->SetClip("IntroClip", Resources::Load<AnimationClip>("Anim/ShortIntro"));
  EXPECT_FLOAT_EQ(o->ClipLength("IntroClip"), 0.2f);
  EXPECT_FLOAT_EQ(o->ClipLength("OpenClip"), 1.0f) << "not overridden: the original";
  animator->SetOverrideController(o);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.2f);
  // The shorter clip ends after 0.2 s, two frames instead of five.
  host.Step(2);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(Animating, PlayAndUnknownNamesAreSafe) {
  animator->Play("Open");
  EXPECT_TRUE(In("Open"));
  animator->Play("Nowhere");
  EXPECT_TRUE(In("Open"));
  animator->SetBool("NoSuchParam", true);
  EXPECT_FALSE(animator->GetBool("NoSuchParam"));
  EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Broken"), nullptr) << "a missing clip fails the load, logged";
  Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
  // The load gives null, so this animator has no controller when it is stepped and queried.
  bare->SetController(Resources::Load<AnimatorController>("Anim/Broken"));
  EXPECT_NO_THROW(host.Step());
  EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName("Intro"));
}

}  // namespace
