// The outro's restart through the bootstrap: a fresh copy, and one restart per press at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "core/shell/mini_game_requester.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "tests/support/app_test_support.h"
#include "engine/ui/button.h"
#include "frameworks/stages/mini_game_bootstrap.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"
#include "stage_test_support.h"

using namespace stages_test;
using namespace frameworks::stages;

namespace {

// Plays a lesson copy built by the bootstrap up to its outro, presses the restart button there and
// checks what takes the copy's place. SetUp clears the static statistics and the timeline, so
// counts start from zero in each test. PlayToOutro and PressRestart are the shared steps, and
// Controller looks the copy up again on each call because a restart replaces it. The tests hold a
// Ref into the old copy, which turns false once that copy is destroyed, and count Timeline::awoken
// to learn how many copies were built.
class StageRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::lesson_stats::LessonStatistic::Reset();
    core::lesson_stats::ServerRequests::Reset();
    Timeline::Clear();
    // The request must come before the bootstrap is added: the first test finds one awoken copy
    // before any Step, so the copy is built within AddComponent.
    core::shell::MiniGameRequester::RequestMiniGame("RestartLesson");
    engine::GameObject::Create("MiniGame Bootstrap")->AddComponent<MiniGameBootstrap>();
  }

  // The condition is tested before each step, so one that already holds costs no frame. The last
  // test after the loop lets the final step count too.
  bool StepUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.Step(1);
    }
    return done();
  }
  MiniGameController* Controller() {
    engine::GameObject* copy = MiniGameBootstrap::Current()->miniGame();
    return copy ? copy->GetComponent<MiniGameController>() : nullptr;
  }
  // Plays the copy up to its outro; returns the outro.
  MiniGameOutro* PlayToOutro() {
    MiniGameController* c = Controller();
    if (!c) return nullptr;
    MiniGameIntro* intro = c->intro();
    // The intro button is pressed only after the intro's own animations have ended.
    if (!StepUntil([&] { return intro->startAnimationsEnded(); })) return nullptr;
    intro->gameObject()->FindChild("Intro Button")->GetComponent<engine::Button>()->OnPointerClick();
    if (!StepUntil([&] { return c->runFinished(); })) return nullptr;
    return c->outro();
  }
  void PressRestart(MiniGameOutro* outro) {
    outro->gameObject()->FindChild("Restart")->GetComponent<engine::Button>()->OnPointerClick();
  }

  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/tests/frameworks/stages/fixtures/content"};
  kl::test::TempAppData appData{"stage_restart"};  // the statistics outbox lives there
};

TEST_F(StageRestartTest, RestartWaitsForOutroAnimationsAndBuildsOneFreshCopy) {
  ASSERT_EQ(Timeline::awoken.size(), 1u);
  MiniGameController* first = Controller();
  MiniGameOutro* outro = PlayToOutro();
  ASSERT_TRUE(outro);
  engine::Ref<MiniGameController> firstRef(first);
  host.Step(2);
  ASSERT_FALSE(outro->startAnimationsEnded()) << "the outro's 1-s pop-in is still running";

  PressRestart(outro);
  PressRestart(outro);  // a second press while the first restart runs does nothing
  EXPECT_TRUE(outro->restarting());
  host.Step(10);
  EXPECT_TRUE(firstRef) << "the restart waits for the outro's start animations";

  ASSERT_TRUE(StepUntil([&] { return !firstRef; }, 200));
  // The wait stops as soon as the old copy is gone; one more frame passes before the replacement
  // is counted.
  host.Step(1);
  EXPECT_EQ(Timeline::awoken.size(), 2u) << "exactly one fresh copy per restart";
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<MiniGameController>(true).size(), 1u);
  MiniGameController* second = Controller();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->runFinished()) << "the fresh copy starts over from its intro";
  EXPECT_EQ(MiniGameStage::Current().get(), second->intro());
  // The copy's references point into the copy itself.
  ASSERT_EQ(second->miniGameElements.size(), 1u);
  ASSERT_TRUE(second->miniGameElements[0]);
  EXPECT_TRUE(second->miniGameElements[0]->IsChildOf(second->gameObject()));
}

TEST_F(StageRestartTest, SecondRunRestartsAgain) {
  // The copy from SetUp counts as well, so run 1 ends with 2 awoken copies and run 2 with 3.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    MiniGameOutro* outro = PlayToOutro();
    ASSERT_TRUE(outro);
    // The outro is part of the copy, so its end marks the end of the old copy.
    engine::Ref<MiniGameOutro> alive(outro);
    PressRestart(outro);
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 300));
    host.Step(1);
    EXPECT_EQ(Timeline::awoken.size(), static_cast<size_t>(run + 1));
  }
}

}  // namespace
