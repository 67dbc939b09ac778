// The stage-sequence runner on the simulated clock: the order of a run, its real-time gaps,
// scoring and popups, and the intro pressed early.
#include <gtest/gtest.h>

#include <functional>

#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/host/headless_host.h"
#include "engine/time/time.h"
#include "frameworks/stages/answer_popup.h"
#include "frameworks/stages/mini_game_controller.h"
#include "frameworks/stages/mini_game_intro.h"
#include "frameworks/stages/mini_game_outro.h"
#include "frameworks/stages/scale_animations.h"
#include "stage_test_support.h"
#include "tests/support/app_test_support.h"

using namespace stages_test;
using core::lesson_stats::LessonStatistic;
using frameworks::stages::MiniGameController;
using frameworks::stages::MiniGameStage;

namespace {

class StageRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LessonStatistic::Reset();
    core::lesson_stats::ServerRequests::Reset();
    Timeline::Clear();
    InstallPostCounter();
  }
  void TearDown() override { core::lesson_stats::ServerRequests::signedInPlayerId = nullptr; }

  // Steps frames until `done`, at most `limit` frames; true when it came.
  bool StepUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      host.Step(1);
    }
    return done();
  }
  bool ShownAndOpen(MiniGameStage* stage) {
    return MiniGameStage::Current().get() == stage && stage->startAnimationsEnded();
  }
  const Event& At(const std::string& what) {
    int i = Timeline::IndexOf(what);
    EXPECT_GE(i, 0) << what << " never happened";
    static Event none{};
    return i < 0 ? none : Timeline::events[static_cast<size_t>(i)];
  }

  engine::HeadlessHost host;
  kl::test::TempAppData appData{"stages"};  // the statistics outbox lives there
};

TEST_F(StageRunnerTest, RunFollowsTheOrderWithGapsScoresAndPopups) {
  Lesson lesson = BuildLesson({{true, 0.5f}, {true, 0.5f}, {false, 0.5f}});
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  auto* intro = controller->intro();
  ASSERT_TRUE(intro);
  ASSERT_EQ(controller->miniGameStages().size(), 3u);

  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(intro); }));
  EXPECT_FALSE(LessonStatistic::HasStart) << "the start is stamped only when the intro closes";
  lesson.PressIntro();

  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[0]); }));
  lesson.stages[0]->Finish(true);  // won
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[1]); }));
  lesson.stages[1]->Finish(false);  // lost
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[2]); }));
  lesson.stages[2]->Finish(true);  // unscored: no point whatever it reports
  ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }));
  host.Step(2);

  const std::vector<std::string> expected = {
      "intro on", "intro off", "board on",  "stage1 on",  "right on", "right off", "stage1 off", "stage2 on",
      "wrong on", "wrong off", "stage2 off", "stage3 on", "stage3 off", "board off", "post",     "outro on"};
  EXPECT_EQ(Timeline::Names(), expected);

  // The start stamp comes after the intro has gone and before the elements show.
  EXPECT_FALSE(At("intro off").hasStart);
  EXPECT_TRUE(At("board on").hasStart);
  // The point is added before the right popup; the lost and the unscored stage add none.
  EXPECT_EQ(At("right on").score, 1);
  EXPECT_EQ(At("wrong on").score, 1);
  EXPECT_EQ(At("stage3 off").score, 1);
  // Duration, then the post, then the outro.
  EXPECT_FALSE(At("board off").hasDuration);
  EXPECT_GT(Timeline::IndexOf("post"), Timeline::IndexOf("board off"));
  EXPECT_EQ(PostedScore(), 1) << "the run went to the outbox with its point";
  EXPECT_EQ(At("outro on").posts, 1);
  EXPECT_EQ(Timeline::posts, 1);
  EXPECT_FALSE(LessonStatistic::IsRight) << "the runner never marks the lesson right";
  EXPECT_EQ(MiniGameStage::Current().get(), controller->outro());

  // 300 ms of real time before each stage, measured from the previous stage's hiding.
  const double frame = 1.0 / 60.0;
  const std::pair<const char*, const char*> gaps[] = {
      {"board on", "stage1 on"}, {"stage1 off", "stage2 on"}, {"stage2 off", "stage3 on"}};
  for (auto [before, after] : gaps) {
    const double gap = At(after).realtime - At(before).realtime;
    EXPECT_GE(gap, 0.3 - 1e-6) << after;
    EXPECT_LT(gap, 0.3 + 2 * frame) << after;
  }
}

TEST_F(StageRunnerTest, RealTimeGapHoldsWhenGameTimeIsStopped) {
  Lesson lesson = BuildLesson({{false, 0.0f}}, 0.0f);
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
  lesson.PressIntro();
  ASSERT_TRUE(StepUntil([&] { return Timeline::IndexOf("board on") >= 0; }));
  engine::Time::setTimeScale(0);
  ASSERT_TRUE(StepUntil([&] { return Timeline::IndexOf("stage1 on") >= 0; }, 60));
  const double gap = At("stage1 on").realtime - At("board on").realtime;
  EXPECT_GE(gap, 0.3 - 1e-6);
  EXPECT_LT(gap, 0.3 + 2.0 / 60.0);
  engine::Time::setTimeScale(1);
}

TEST_F(StageRunnerTest, TemplateWithoutStagesFlashesElementsPostsNothingAndShowsOutro) {
  Lesson lesson = BuildLesson({});
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
  lesson.PressIntro();
  ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }));
  host.Step(1);
  const std::vector<std::string> expected = {"intro on", "intro off", "board on", "board off", "outro on"};
  EXPECT_EQ(Timeline::Names(), expected);
  EXPECT_EQ(At("board on").frame, At("board off").frame) << "the elements flash on and off at once";
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_TRUE(LessonStatistic::HasDuration);
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_EQ(Timeline::posts, 0) << "a score of 0 sends nothing";
}

TEST_F(StageRunnerTest, StageWithoutScorePointNeverScoresNorShowsPopup) {
  for (bool reported : {true, false}) {
    SCOPED_TRACE(reported);
    LessonStatistic::Reset();
    Timeline::Clear();
    Lesson lesson = BuildLesson({{false, 0.25f}});
    auto* controller = lesson.root->GetComponent<MiniGameController>();
    ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
    lesson.PressIntro();
    ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[0]); }));
    lesson.stages[0]->Finish(reported);
    EXPECT_TRUE(lesson.stages[0]->stageCompleted());
    EXPECT_FALSE(lesson.stages[0]->stageResult());
    ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }));
    EXPECT_EQ(LessonStatistic::Score, 0);
    EXPECT_EQ(Timeline::IndexOf("right on"), -1);
    EXPECT_EQ(Timeline::IndexOf("wrong on"), -1);
    engine::Destroy(lesson.root);
    host.Step(1);
  }
}

TEST_F(StageRunnerTest, IntroPressedDuringStartAnimationsEndsRightAfterThem) {
  Lesson lesson = BuildLesson({{false, 0.0f}}, 1.0f);
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  auto* intro = controller->intro();
  host.Step(3);
  ASSERT_EQ(MiniGameStage::Current().get(), intro);
  ASSERT_FALSE(intro->startAnimationsEnded());
  lesson.PressIntro();  // early: the stage is completed, the runner is still waiting for the animations
  EXPECT_TRUE(intro->stageCompleted());
  ASSERT_TRUE(StepUntil([&] { return intro->startAnimationsEnded(); }));
  // The clip starts when the animations end and the intro closes without a further press.
  auto* voice = intro->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(StepUntil([&] { return Timeline::IndexOf("intro off") >= 0; }, 200));
  EXPECT_FALSE(voice->isPlaying()) << "the clip is cut off when the intro is hidden";
  // Start animations of 1 s, end animations of 1 s: about 2 s of game time from the first frame.
  EXPECT_NEAR(At("intro off").realtime - At("intro on").realtime, 2.0, 0.1);
}

TEST_F(StageRunnerTest, PopupAndOutroWithoutTheirClipsGoOnSilently) {
  Lesson lesson = BuildLesson({{true, 0.25f}, {true, 0.25f}});
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  for (auto* popup : lesson.root->GetComponentsInChildren<frameworks::stages::AnswerPopup>(true))
    popup->localizedAudio = nullptr;
  controller->outro()->localizedAudio = nullptr;
  engine::LogCapture log;
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
  lesson.PressIntro();
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[0]); }));
  lesson.stages[0]->Finish(true);
  // The right popup shows and goes without a remark; the run goes on to the next stage.
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[1]); }, 300)) << "the run stalled on the silent popup";
  EXPECT_GE(Timeline::IndexOf("right off"), 0);
  lesson.stages[1]->Finish(false);
  ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }, 300));
  host.Step(2);
  EXPECT_GE(Timeline::IndexOf("wrong off"), 0);
  EXPECT_TRUE(controller->outro()->gameObject()->activeInHierarchy());
  EXPECT_EQ(PostedScore(), 1);
  EXPECT_EQ(Timeline::posts, 1);
  EXPECT_TRUE(log.ContainsSubstring("has no remark"));
  EXPECT_TRUE(log.ContainsSubstring("has no closing words"));
}

// Objects collected early that die before their use: the run goes on without them.
TEST_F(StageRunnerTest, StageDestroyedBeforeItsTurnIsSkipped) {
  Lesson lesson = BuildLesson({{true, 0.2f}, {true, 0.2f}, {false, 0.2f}});
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  ASSERT_EQ(controller->miniGameStages().size(), 3u);
  engine::Ref<TestStage> first(lesson.stages[0]), last(lesson.stages[2]);

  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
  lesson.PressIntro();
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(first.get()); }));
  engine::Destroy(lesson.stages[1]->gameObject());  // freed at the end of this frame
  lesson.stages[0]->Finish(true);
  ASSERT_TRUE(StepUntil([&] { return last && ShownAndOpen(last.get()); }));
  last->Finish(true);
  ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }));

  EXPECT_EQ(Timeline::IndexOf("stage2 on"), -1);
  EXPECT_EQ(PostedScore(), 1);
  EXPECT_EQ(Timeline::posts, 1) << "the run still ends with its post";
}

TEST_F(StageRunnerTest, AnimationUnderTheWrongRobotIsDroppedWithIt) {
  // An animation on a child of the wrong-answer robot picture: the holder collects it, then
  // clears the robot's children when it wakes.
  auto plant = [](engine::GameObject* root) {
    engine::GameObject* robot = root->FindPath("Popups/wrong/Robot");
    ASSERT_NE(robot, nullptr);
    engine::GameObject* sparkle = engine::GameObject::Attach(engine::GameObject::CreateDetached("Sparkle", true), robot);
    sparkle->AddComponent<frameworks::stages::PopupStartAnimation>()->duration = 0.2f;
    sparkle->AddComponent<frameworks::stages::PopupEndAnimation>()->duration = 0.2f;
  };
  Lesson lesson = BuildLesson({{true, 0.2f}}, 0.2f, plant);
  auto* controller = lesson.root->GetComponent<MiniGameController>();
  host.Step(2);
  EXPECT_EQ(lesson.root->FindPath("Popups/wrong/Robot/Sparkle"), nullptr) << "the holder clears the robot";

  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(controller->intro()); }));
  lesson.PressIntro();
  ASSERT_TRUE(StepUntil([&] { return ShownAndOpen(lesson.stages[0]); }));
  lesson.stages[0]->Finish(false);  // lost: the wrong popup plays its animations
  ASSERT_TRUE(StepUntil([&] { return controller->runFinished(); }));
  EXPECT_GE(Timeline::IndexOf("wrong off"), 0);
  EXPECT_EQ(LessonStatistic::Score, 0);
}

}  // namespace
