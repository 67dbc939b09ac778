// The level flow of the task games as a timeline on the simulated clock: levels shown one at a
// time, stars lit a moment after each solved level, the post at the end and the final scene.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/ui/text_mesh_3d.h"
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/counter.h"
#include "games/tasks/toolkit/level_task.h"
#include "games/tasks/toolkit/message.h"
#include "games/tasks/toolkit/on_level_complete.h"
#include "games/tasks/toolkit/task_sel_tang_parent.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using frameworks::tasks::LevelInTask;
using games::tasks::Counter;

// A level game whose check is scripted: Win() is its level solved.
class FlowProbe : public games::tasks::LevelTask {
  KL_COMPONENT(FlowProbe, games::tasks::LevelTask)
 public:
  void Win() { LevelSolved(); }
  static void Reflect(engine::Reflector<FlowProbe>&) {}
};

// The same scripted check on top of TaskSelTangParent, for the tests that need isInfinite or
// WrongAnswer.
class EndlessProbe : public TaskSelTangParent {
  KL_COMPONENT(EndlessProbe, TaskSelTangParent)
 public:
  // Calls LevelTask's version directly, so the next level starts by the plain level flow and needs
  // no selectable items in these bare level objects.
  void StartNextLevel() override { LevelTask::StartNextLevel(); }
  void Win() { LevelSolved(); }
  static void Reflect(engine::Reflector<EndlessProbe>&) {}
};

// BuildTask leaves the task inactive; a test then sets its fields and activates root, which starts
// the timeline. The times in the tests are counted from that activation.
class LevelFlow : public TaskFixture {
 protected:
  template <class T>
  T* BuildTask(int levels, bool withCounter = true) {
    // The root stays inactive while components are added and fields filled in, so the task wakes
    // up with its levels, final scene and counter already set.
    root = Make("Task", nullptr, {}, false);
    root->SetActive(false);
    for (int i = 0; i < levels; ++i) {
      engine::GameObject* level = Make("Level " + std::to_string(i + 1), root);
      level->AddComponent<LevelInTask>();
      levelObjects.emplace_back(level);
    }
    finalScene = Make("Final Scene", nullptr, {}, false);
    T* task = root->AddComponent<T>();
    task->randomHolder.randoms.clear();  // hierarchy order, so the timeline is known
    task->finalScene = finalScene->transform();
    task->fadeGame = true;
    if (withCounter) {
      // The template star is parked at y = -20, away from the bar. The counter takes its
      // SpriteRenderer as the prefab for the stars it makes.
      engine::GameObject* starTemplate = Make("Star", nullptr, {0, -20, 0});
      starTemplate->AddComponent<engine::SpriteRenderer>();
      engine::GameObject* bar = Make("Stars", nullptr, {-2, 4, 0});
      counter = bar->AddComponent<Counter>();
      counter->StarPrefab = starTemplate->GetComponent<engine::SpriteRenderer>();
      task->counter = counter;
    }
    return task;
  }
  // Compares with a tolerance of 0.001 per channel because star colours are reached by a gradual
  // change in floats.
  static bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
  }
  // A star counts only once it has fully reached the counter's colour; one that is still changing
  // is not lit. Needs a task built with a counter, since the pointer is used unchecked.
  int Lit() const {
    int n = 0;
    for (const auto& s : counter->_stars)
      if (s && Near(s->color, counter->Color)) ++n;
    return n;
  }
  // Gives the last active level, or -1 when none is. With levels 0 and 1 both active it would
  // answer 1, so a test that cares about overlap checks the objects one by one. It reads
  // activeSelf, so hiding the root does not change the answer.
  int Shown() const {
    int shown = -1;
    for (size_t i = 0; i < levelObjects.size(); ++i)
      if (levelObjects[i]->activeSelf()) shown = static_cast<int>(i);
    return shown;
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* finalScene = nullptr;
  engine::Ref<Counter> counter;
  std::vector<engine::Ref<engine::GameObject>> levelObjects;
};

TEST_F(LevelFlow, ThreeLevelsLightThreeStarsPostOnceAndShowTheFinalScene) {
  SignIn();
  FlowProbe* task = BuildTask<FlowProbe>(3);
  root->SetActive(true);
  // The stars exist as soon as the root is activated, before a frame has run.
  ASSERT_EQ(counter->_stars.size(), 3u);
  EXPECT_EQ(task->MaxScore(), 3);
  EXPECT_FALSE(LessonStatistic::HasStart) << "the start is stamped when the first level is asked for, not at creation";
  host.Step();
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(Shown(), -1) << "every level hidden for the first second";
  // Just over the first second, so the small excess absorbs frame rounding. The other waits in
  // these tests are cut the same way, a little before or after the expected moment.
  Seconds(1.05);
  EXPECT_EQ(Shown(), 0);

  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    ASSERT_EQ(Shown(), level);
    task->Win();
    // The score rises inside Win() itself; only the star and the level change wait.
    EXPECT_EQ(LessonStatistic::Score, level + 1);
    EXPECT_EQ(Lit(), level) << "the star waits Delay";
    // The three waits bracket the timeline after a win: at 0.45 s the star is untouched, at 0.9 s
    // its colouring (0.5 + 0.35 = 0.85 s) is over, and at 1.05 s the level has changed.
    Seconds(0.45);
    EXPECT_EQ(Lit(), level);
    Seconds(0.45);  // lit at 0.5 s, coloured over 0.35 s
    EXPECT_EQ(Lit(), level + 1);
    Seconds(0.15);  // LevelEndDelay (1 s) after the win
    if (level < 2) {
      EXPECT_EQ(Shown(), level + 1);
      EXPECT_TRUE(levelObjects[level]->GetComponent<LevelInTask>()->Completed);
    }
  }
  EXPECT_EQ(Shown(), -1) << "the last level is hidden too";
  EXPECT_TRUE(task->CheckTaskComplete());
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 3);
  EXPECT_TRUE(rows[0].isRight);
  EXPECT_EQ(rows[0].exerciseId, 501);
  // The post and the completed task come first, and the final scene follows a second later, so
  // both states are checked on either side of the 1.1 s wait.
  EXPECT_FALSE(finalScene->activeSelf());
  Seconds(1.1);
  EXPECT_FALSE(root->activeSelf()) << "the task leaves 1 s after its end";
  EXPECT_TRUE(finalScene->activeSelf());

  counter->Plus();
  Seconds(1);
  EXPECT_EQ(Lit(), 3) << "a fourth Plus lights nothing";
  // Asking for two rows gives a second post the chance to turn up; the result must still hold one.
  EXPECT_EQ(Rows(2).size(), 1u) << "posted once";
}

TEST_F(LevelFlow, SetupAgainShowsUnlitStarsAndThePlusLightsTheFirst) {
  BuildTask<FlowProbe>(2);
  root->SetActive(true);
  // Two calls with no frame between them must light two different stars, not the same one twice.
  counter->Plus();
  counter->Plus();
  Seconds(1);
  EXPECT_EQ(Lit(), 2);
  // Setup replaces the stars rather than adding to them: 4 afterwards, not 2 + 4 = 6, and none
  // keeps its lit colour.
  counter->Setup(4);
  host.Step();
  EXPECT_EQ(counter->_stars.size(), 4u);
  EXPECT_EQ(Lit(), 0);
  // Stars stand Margin apart along x.
  EXPECT_NEAR(counter->_stars[1]->transform()->position().x - counter->_stars[0]->transform()->position().x, 0.6f, 1e-4);
  counter->Plus();
  Seconds(1);
  EXPECT_EQ(Lit(), 1);
  EXPECT_TRUE(Near(counter->_stars[0]->color, counter->Color));
}

TEST_F(LevelFlow, LastLevelKeepingLeavesOnlyTheLastLevelShown) {
  FlowProbe* task = BuildTask<FlowProbe>(2, false);
  // Set before activation, like the other task fields. Level 1 must still be hidden as usual; only
  // the last one is kept.
  task->LastLevelKeeping = true;
  root->SetActive(true);
  Seconds(1.1);
  task->Win();
  Seconds(1.1);
  EXPECT_FALSE(levelObjects[0]->activeSelf());
  task->Win();
  Seconds(1.1);
  EXPECT_TRUE(task->CheckTaskComplete());
  EXPECT_TRUE(levelObjects[1]->activeSelf()) << "kept until the task fades out";
  // The kept level is also not marked Completed, unlike the levels that are left behind in the
  // normal flow.
  EXPECT_FALSE(levelObjects[1]->GetComponent<LevelInTask>()->Completed);
}

TEST_F(LevelFlow, WithoutLevelsTheTaskEndsOneSecondAfterItsFirstFrame) {
  FlowProbe* task = BuildTask<FlowProbe>(0, false);
  root->SetActive(true);
  // Checked at 0.9 s and again at 1.1 s: even with no levels the opening second passes before the
  // task ends, and the final scene follows a second after that.
  Seconds(0.9);
  EXPECT_FALSE(task->CheckTaskComplete());
  Seconds(0.2);
  EXPECT_TRUE(task->CheckTaskComplete());
  Seconds(1.1);
  EXPECT_TRUE(finalScene->activeSelf());
}

TEST_F(LevelFlow, AnEndlessSelectionTaskEndsAfterOneLevelAndPosts) {
  SignIn();
  EndlessProbe* task = BuildTask<EndlessProbe>(3, false);
  // Three levels are prepared, but an endless task ends after the first win, so its maximum score
  // is 1 and not 3.
  task->isInfinite = true;
  root->SetActive(true);
  Seconds(1.1);
  task->Win();
  Seconds(1.1);
  EXPECT_TRUE(task->CheckTaskComplete());
  EXPECT_EQ(task->MaxScore(), 1);
  auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
}

TEST_F(LevelFlow, AWrongSelectionScoresNothingMarksTheRunWrongAndMovesOn) {
  EndlessProbe* task = BuildTask<EndlessProbe>(2, false);
  root->SetActive(true);
  Seconds(1.1);
  task->Win();
  EXPECT_TRUE(LessonStatistic::IsRight);
  Seconds(1.1);
  ASSERT_EQ(Shown(), 1);
  // The right first level leaves the score at 1. The wrong answer does not take that point away;
  // it turns the verdict of the whole run to false and still leads on to the end.
  task->WrongAnswer();
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_FALSE(LessonStatistic::IsRight);
  Seconds(1.1);
  EXPECT_TRUE(task->CheckTaskComplete());
}

TEST_F(LevelFlow, LevelEventsHearTheStartAndTheEndAndTheRevealFollowsItsDelay) {
  FlowProbe* task = BuildTask<FlowProbe>(2, false);
  // The object hangs under the first level, and both checks at 0.4 s and 0.6 s fall before that
  // level is hidden at 1 s. They surround the delay of 0.5 s.
  engine::GameObject* reveal = Make("Reveal", levelObjects[0].get(), {}, false);
  auto* onComplete = levelObjects[0]->AddComponent<games::tasks::OnLevelComplete>();
  onComplete->enable.emplace_back(reveal);
  onComplete->delay = 0.5f;
  root->SetActive(true);
  Seconds(1.1);
  // Only the active level's event component is registered; the second level has none.
  ASSERT_EQ(task->_activeLevelEvents.size(), 1u);
  task->Win();
  Seconds(0.4);
  EXPECT_FALSE(reveal->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(reveal->activeSelf());
}

TEST_F(LevelFlow, PauseAndResumeRecordTheDurationSoFar) {
  FlowProbe* task = BuildTask<FlowProbe>(1, false);
  root->SetActive(true);
  Seconds(2);
  // Called directly, as the engine would when the app goes to the background. Each call writes the
  // time since the start, so the second gives 3 s and not 2 + 3.
  task->OnApplicationPause(true);
  EXPECT_TRUE(LessonStatistic::HasDuration);
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, 2, 0.05);
  Seconds(1);
  task->OnApplicationPause(false);
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, 3, 0.05);
}

TEST_F(LevelFlow, MessageShowsTheNewTextAfterAFifthOfASecondAndHidesItAfterTheDelay) {
  engine::GameObject* g = Make("Message", nullptr, {}, false);
  auto* text = g->AddComponent<engine::TextMesh3D>();
  text->text = "old";
  g->AddComponent<engine::AudioSource>();
  auto* message = g->AddComponent<games::tasks::Message>();
  // Without this the message would also show itself, and its own timing would mix with the Show()
  // call below.
  message->AutoStart = false;
  message->Fading = 0.5f;
  g->SetActive(true);
  EXPECT_FLOAT_EQ(text->color.a, 0) << "invisible until shown";
  message->Show("new", 2.f);
  // The times add up from Show(): old text at 0.15 s, new text at 0.25 s, fully visible at 0.85 s,
  // still full size at 2.1 s and gone at 2.7 s. The half-second Fading has to fit between these
  // checks.
  Seconds(0.15);
  EXPECT_EQ(text->text, "old");
  Seconds(0.1);
  EXPECT_EQ(text->text, "new");
  Seconds(0.6);
  EXPECT_NEAR(text->color.a, 1, 1e-3);
  EXPECT_NEAR(g->transform()->localScale().x, 1, 1e-3);
  Seconds(1.25);  // 2 s after showing it starts to hide
  EXPECT_NEAR(g->transform()->localScale().x, 1, 1e-3);
  Seconds(0.6);
  EXPECT_NEAR(g->transform()->localScale().x, 0, 1e-3);
  EXPECT_NEAR(text->color.a, 0, 1e-3);
  EXPECT_TRUE(g->activeSelf()) << "a hidden message stays active";
}

TEST_F(LevelFlow, MessageWithAutoStartShowsItselfAndSpeaksItsClip) {
  engine::GameObject* g = Make("Message", nullptr, {}, false);
  g->AddComponent<engine::TextMesh3D>();
  auto* source = g->AddComponent<engine::AudioSource>();
  // A clip with nothing but a length is enough, as the test only asks whether the source is
  // playing.
  auto clip = std::make_unique<engine::AudioClip>();
  clip->length = 2;
  // Resources takes over ownership of the clip, and the source refers to it by Ref. The unique_ptr
  // is empty after this line.
  engine::Ref<engine::AudioClip> c(static_cast<engine::AudioClip*>(engine::Resources::Adopt(std::move(clip))));
  source->clip = c;
  // AutoStart is left at its default here, which is what makes the message start without a Show()
  // call. Speech begins between 0.9 s and 1.1 s after activation.
  g->AddComponent<games::tasks::Message>();
  g->SetActive(true);
  EXPECT_FALSE(source->isPlaying()) << "it does not speak by itself";
  Seconds(0.9);
  EXPECT_FALSE(source->isPlaying());
  Seconds(0.2);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace tasks_test
