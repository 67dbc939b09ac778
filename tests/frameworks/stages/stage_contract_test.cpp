// The stage contract: results, the input gate, the shared Check and Continue buttons, and the
// generic single-tap and drag-and-drop stages.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "frameworks/stages/drag_and_drop_stage.h"
#include "frameworks/stages/mini_game_button.h"
#include "frameworks/stages/mini_game_camera.h"
#include "frameworks/stages/mini_game_stage_buttons.h"
#include "frameworks/stages/scale_animations.h"
#include "frameworks/stages/single_click_stage.h"
#include "stage_test_support.h"

using namespace frameworks::stages;
using stages_test::TestStage;

namespace {

// Counts the CheckStage calls that get through, so a test can tell a press that reached the stage
// from one the button refused.
class CheckingStage : public MiniGameStage {
 public:
  int checks = 0;
  void CheckStage() override { ++checks; }
};

class StageContractTest : public ::testing::Test {
 protected:
  // Tests the condition before each frame, so one that already holds costs no step. With the
  // default limit it runs at most 600 frames, tests once more after the last, and returns false
  // instead of hanging when the condition never comes true.
  bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.Step(1);
    }
    return done();
  }
  // An inactive stage object with an optional pop-in of `seconds`.
  template <class S>
  S* MakeStage(const std::string& name, float seconds) {
    engine::GameObject* g = engine::GameObject::Create(name);
    // Inactive from the start, so that the test can set the stage's fields first and choose the
    // moment of activation, which is what makes a stage Current.
    g->SetActive(false);
    auto* s = g->AddComponent<S>();
    // Zero adds no animation component at all, rather than one of zero length, which gives the
    // tests a stage whose gate has nothing to wait for.
    if (seconds > 0) g->AddComponent<PopupStartAnimation>()->duration = seconds;
    return s;
  }
  // A fixture member, so each test gets a fresh host that is built before its body runs and
  // outlives the body's local variables.
  engine::HeadlessHost host;
};

TEST_F(StageContractTest, ResultIsScoredOnlyWithScorePoint) {
  // The expected value is hasScorePoint && reported && !skip. Row three reports success but has no
  // point to give, so it yields false; row four would score if it were finished, but skipping
  // wins.
  struct Case {
    bool hasScorePoint;
    bool reported;
    bool skip;
    bool expected;
  } cases[] = {{true, true, false, true}, {true, false, false, false}, {false, true, false, false}, {true, true, true, false}};
  for (const Case& c : cases) {
    // A fresh stage for each row keeps one row's completion from satisfying the next. It is never
    // activated, so finishing and skipping must work without the start animations.
    TestStage* stage = MakeStage<TestStage>("Stage", 0);
    stage->hasScorePoint = c.hasScorePoint;
    if (c.skip)
      stage->SkipStage();
    else
      stage->Finish(c.reported);
    // Completion is expected in all four rows: a stage without a point still has to end, or the
    // lesson could not move on.
    EXPECT_TRUE(stage->stageCompleted());
    EXPECT_EQ(stage->stageResult(), c.expected) << c.hasScorePoint << c.reported << c.skip;
  }
}

TEST_F(StageContractTest, GateOpensAfterStartAnimationsAndCurrentFollowsActivation) {
  TestStage* a = MakeStage<TestStage>("A", 0.5f);
  TestStage* b = MakeStage<TestStage>("B", 0);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(MiniGameStage::Current().get(), a);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(MiniGameStage::Current().get(), b);
  a->gameObject()->SetActive(true);  // already active: not Current again
  EXPECT_EQ(MiniGameStage::Current().get(), b);

  // Animations of an inactive child are collected and played too.
  engine::GameObject* child = engine::GameObject::Create("Child");
  // The child joins before BeginStartAnimation, so that its animation is there to be collected
  // with the parent's own.
  child->SetParent(a->gameObject());
  child->AddComponent<PopupStartAnimation>()->duration = 1.0f;
  child->SetActive(false);
  a->BeginStartAnimation();
  bool done = false;
  // The captures live in the lambda object, not in the coroutine frame. Keeping it in a named
  // local lets the coroutine resume after co_await and still reach `a` and `done`; a temporary
  // lambda would be gone by then.
  auto wait = [&]() -> engine::Task<void> {
    co_await a->WaitForStartAnimationsComplete();
    done = true;
  };
  wait().Forget();
  // 0.75 s lies between the stage's own 0.5 s animation and the child's 1 s, so a gate still
  // closed here can only be waiting for the child.
  host.StepSeconds(0.75);
  EXPECT_FALSE(a->startAnimationsEnded()) << "the inactive child's 1-s animation still runs";
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_TRUE(a->startAnimationsEnded());

  // No animations: the gate opens at once.
  b->BeginStartAnimation();
  b->WaitForStartAnimationsComplete().Forget();
  // No frame is stepped after the wait begins, so the gate must open inside the call itself and
  // not on the next update.
  EXPECT_TRUE(b->startAnimationsEnded());
}

TEST_F(StageContractTest, CheckAndContinueButtonsActOnTheCurrentStage) {
  // The tag pointer is null and is never dereferenced; it only carries the component type into the
  // generic lambda, where decltype recovers it.
  auto makeButton = [&](auto* tag, const std::string& name) {
    using B = std::remove_pointer_t<decltype(tag)>;
    engine::GameObject* g = engine::GameObject::Create(name);
    g->AddComponent<engine::Button>();
    g->AddComponent<PopupStartAnimation>()->duration = 0.5f;
    g->AddComponent<PopupEndAnimation>()->duration = 0.5f;
    // Added last, so the Button and both animations are already on the object when the stage
    // button arrives.
    return g->AddComponent<B>();
  };
  auto* check = makeButton(static_cast<MiniGameCheckButton*>(nullptr), "Check");
  auto* cont = makeButton(static_cast<MiniGameContinueButton*>(nullptr), "Continue");
  host.Step(1);
  EXPECT_FALSE(check->gameObject()->activeSelf()) << "hidden on its first frame";

  engine::GameObject* g = engine::GameObject::Create("Stage");
  g->SetActive(false);
  auto* stage = g->AddComponent<CheckingStage>();
  stage->hasScorePoint = true;
  stage->checkButtonRequired = true;
  stage->continueButtonRequired = true;
  g->SetActive(true);
  stage->BeginStartAnimation();
  auto* checkButton = check->GetComponent<engine::Button>();
  EXPECT_TRUE(check->gameObject()->activeSelf());
  EXPECT_FALSE(checkButton->interactable()) << "not pressable during its show animation";
  // The click handler is called directly, so the button itself has to refuse the press while it is
  // not interactable; the count must stay at 0.
  checkButton->OnPointerClick();
  EXPECT_EQ(stage->checks, 0);
  ASSERT_TRUE(StepUntil([&] { return checkButton->interactable(); }));
  checkButton->OnPointerClick();
  EXPECT_EQ(stage->checks, 1);

  // This press relies on the wait above: Continue has the same 0.5 s show animation as Check and
  // was asked for by the same BeginStartAnimation.
  cont->GetComponent<engine::Button>()->OnPointerClick();
  EXPECT_TRUE(stage->stageCompleted());
  // hasScorePoint is true here, so the false result comes from Continue and not from a stage that
  // had no point to give.
  EXPECT_FALSE(stage->stageResult()) << "Continue ends the stage without a point";

  stage->BeginEndAnimation();
  // Checked with no frame in between: presses must be shut off as soon as the end begins, not when
  // the button has vanished.
  EXPECT_FALSE(checkButton->interactable());
  EXPECT_TRUE(check->gameObject()->activeSelf()) << "active while its end animation plays";
  ASSERT_TRUE(StepUntil([&] { return !check->gameObject()->activeSelf(); }))
      << "a hidden button must not lie over the next stage";

  // The next stage asks for the buttons while they are still shrinking: they stay shown.
  stage->BeginStartAnimation();
  ASSERT_TRUE(StepUntil([&] { return checkButton->interactable(); }));
  stage->BeginEndAnimation();
  // 0.2 s into a 0.5 s shrink leaves the end animation unfinished when the next start comes.
  host.StepSeconds(0.2);
  stage->BeginStartAnimation();
  // One second outlasts both the 0.3 s left of the shrink and the full 0.5 s show animation, so a
  // late hide from the interrupted ending would be caught below.
  host.StepSeconds(1.0);
  EXPECT_TRUE(check->gameObject()->activeSelf());
  EXPECT_TRUE(checkButton->interactable());
  EXPECT_GT(check->transform()->localScale().x, 0.99f) << "popped back to its authored size";
}

TEST_F(StageContractTest, SingleClickCountsOnlyOnAReadySingleClickStage) {
  auto* element = engine::GameObject::Create("Target")->AddComponent<SingleClickElement>();
  TestStage* other = MakeStage<TestStage>("Other", 0);
  other->gameObject()->SetActive(true);
  other->BeginStartAnimation();
  // The gate of this stage is already open, so only the stage's type can explain why the tap is
  // ignored.
  other->WaitForStartAnimationsComplete().Forget();
  element->OnMouseDown();  // the current stage is not a single-tap stage
  EXPECT_FALSE(other->stageCompleted());

  auto* stage = MakeStage<MiniGameSingleClick>("Tap", 0.5f);
  stage->hasScorePoint = true;
  // Activation makes this stage Current, so the same element, which holds no reference to a stage,
  // now acts on it.
  stage->gameObject()->SetActive(true);
  stage->BeginStartAnimation();
  bool open = false;
  auto wait = [&]() -> engine::Task<void> {
    co_await stage->WaitForStartAnimationsComplete();
    open = true;
  };
  wait().Forget();
  element->OnMouseDown();
  EXPECT_FALSE(stage->stageCompleted()) << "ignored while the start animations run";
  ASSERT_TRUE(StepUntil([&] { return open; }));
  element->OnMouseDown();
  EXPECT_TRUE(stage->stageCompleted());
  EXPECT_TRUE(stage->stageResult());
}

TEST_F(StageContractTest, DragAndDropPlacesOnlyStrictlyWithinDistance) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<MiniGameCamera>();

  engine::GameObject* g = engine::GameObject::Create("Drag");
  g->SetActive(false);
  auto* stage = g->AddComponent<MiniGameDragAndDrop>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->setPosition({5, 0, 0});
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  // Parented to the inactive stage before the element is added, so target and distance are set
  // before anything wakes.
  piece->SetParent(g);
  auto* element = piece->AddComponent<DragAndDropElement>();
  element->dragTarget = target->transform();
  element->dragSuccessDistance = 1.0f;
  g->SetActive(true);
  stage->BeginStartAnimation();
  stage->WaitForStartAnimationsComplete().Forget();

  piece->transform()->setPosition({4, 0, 0});  // exactly the distance: not placed
  element->OnMouseUp();
  // The distance is 5 - 4 = 1, equal to the limit, so a <= comparison would fail here.
  EXPECT_FALSE(element->placedOnTarget);
  EXPECT_EQ(piece->transform()->position(), engine::Vector3(4, 0, 0)) << "left where it was let go";

  // The distance is sqrt(0.5² + 0.1²), about 0.51, which is under 1. The piece must then snap to
  // the target exactly, losing its 0.1 offset in y.
  piece->transform()->setPosition({4.5f, 0.1f, 0});
  element->OnMouseUp();
  EXPECT_TRUE(element->placedOnTarget);
  EXPECT_EQ(piece->transform()->position(), engine::Vector3(5, 0, 0));
  // The only element is placed, so nothing is left to drag and the stage ends by itself.
  EXPECT_TRUE(stage->stageCompleted());
  EXPECT_FALSE(stage->stageResult()) << "without a score point the result is false";
}

// `marks` and `unmarks` only grow, while `answers` goes up and down, so it shows the net number of
// answers in force.
class CountingButton : public MiniGameButton {
 public:
  int marks = 0, unmarks = 0, answers = 0;
  void MarkButton() override { ++marks; }
  void UnMarkButton() override { ++unmarks; }
  void SetPlayerAnswer() override { ++answers; }
  void UnSetPlayerAnswer() override { --answers; }
};

TEST_F(StageContractTest, AnswerButtonsToggleAndGroupUnmarks) {
  engine::GameObject* group = engine::GameObject::Create("Group");
  group->SetActive(false);
  auto* a = engine::GameObject::Create("A")->AddComponent<CountingButton>();
  auto* b = engine::GameObject::Create("B")->AddComponent<CountingButton>();
  a->gameObject()->SetParent(group);
  b->gameObject()->SetParent(group);
  auto* controller = group->AddComponent<MiniGameButtonController>();
  group->SetActive(true);
  // The test registers no button by hand: the controller has to find the two children itself.
  ASSERT_EQ(controller->MiniGameButtons.size(), 2u);

  a->OnMouseDown();
  EXPECT_EQ(a->TapCount(), 1);
  EXPECT_EQ(a->answers, 1);
  a->OnMouseDown();
  EXPECT_EQ(a->TapCount(), 0);
  EXPECT_EQ(a->answers, 0) << "a second tap withdraws the answer";
  b->OnMouseDown();
  // Only `b` is tapped at this point. The group call must clear it with a single UnMarkButton and
  // leave `a` at zero.
  controller->UnMarkButtons();
  EXPECT_EQ(a->TapCount(), 0);
  EXPECT_EQ(b->TapCount(), 0);
  EXPECT_EQ(b->unmarks, 1);
}

}  // namespace
