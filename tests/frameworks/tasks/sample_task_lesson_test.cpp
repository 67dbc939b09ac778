// The sample task lesson of the real content plays to its final scene with scripted taps.
#include <gtest/gtest.h>

#include "app/game_shell/audio_controller.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "engine/host/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frameworks/tasks/replay_game.h"
#include "frameworks/tasks/sample_tap_task.h"
#include "frameworks/tasks/start_play.h"
#include "frameworks/tasks/task_scene_hooks.h"
#include "tests/support/app_test_support.h"

using namespace frameworks::tasks;

namespace {

// Returns the first button below the level that carries the right-answer tag, or null when there
// is none, which the caller has to check.
engine::Button* RightButtonOf(LevelInTask* level) {
  for (engine::Button* b : level->GetComponentsInChildren<engine::Button>())
    if (b->CompareTag(SampleTapTask::RightTag)) return b;
  return nullptr;
}

TEST(SampleTaskLessonTest, PlaysBothLevelsToTheFinalSceneAndScoresEachLevel) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  kl::test::TempAppData appData("sample_task");  // the statistics outbox lives there
  // The hooks are static, so whatever an earlier test installed is cleared before this one adds
  // its own.
  TaskSceneHooks::Reset();
  int lootbox = 0;
  TaskSceneHooks::loadLootbox = [&lootbox] { ++lootbox; };
  // The score is static as well; points left from another test would spoil the final count.
  core::lesson_stats::LessonStatistic::Reset();
  engine::SceneManager::SetBuildList({"Scenes/Sample Task Lesson.scene.json"});
  ASSERT_TRUE(engine::SceneManager::LoadScene("Sample Task Lesson"));
  host.Step();

  auto* start = engine::GameObject::FindObjectOfType<StartPlay>();
  ASSERT_NE(start, nullptr);
  start->GetComponent<engine::Button>()->OnPointerClick();
  host.StepSeconds(1.2);

  // The prefab reference may be unset, and the conditional turns that into a failed assertion
  // instead of a crash.
  auto* audio = start->audioPrefab ? start->audioPrefab->GetComponent<app::game_shell::AudioController>() : nullptr;
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->inGame);
  EXPECT_EQ(audio->gameObject()->parent()->name(), "Canvas");

  auto* task = engine::GameObject::FindObjectOfType<SampleTapTask>();
  ASSERT_NE(task, nullptr);
  // One point for each level, which also fixes the number of passes in the loop below.
  ASSERT_EQ(task->MaxScore(), 2);
  for (int level = 0; level < 2; ++level) {
    // Asked for anew on each pass, because the right tap moves the task on to another level.
    LevelInTask* current = task->levels.Current();
    ASSERT_NE(current, nullptr) << level;
    engine::Button* right = RightButtonOf(current);
    ASSERT_NE(right, nullptr);
    right->OnPointerClick();
    right->OnPointerClick();  // a second tap during the level change counts nothing
    host.StepSeconds(0.6);
  }
  // Four taps were sent, two on each level, so a total of 2 shows that each repeated tap was
  // dropped.
  EXPECT_EQ(core::lesson_stats::LessonStatistic::Score, 2);
  EXPECT_TRUE(core::lesson_stats::LessonStatistic::IsRight);
  // Lets 3.2 s pass in all, so that the outro is up before it is looked for.
  host.StepSeconds(1.0 + 1.1 + 1.1);
  engine::GameObject* outro = engine::GameObject::Find("Outro");
  ASSERT_NE(outro, nullptr);
  EXPECT_TRUE(engine::GameObject::Find("Replay Button") != nullptr);
  EXPECT_EQ(lootbox, 1);
  EXPECT_FALSE(audio->inGame);
  // The hook holds a reference to the local `lootbox`, which is gone once the test returns, so it
  // must be removed here.
  TaskSceneHooks::Reset();
}

}  // namespace

namespace {

TEST(SampleTaskLessonTest, TheReplayButtonTakesTheBackgroundSpriteAtItsNativeSize) {
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content"};
  // The second argument asks for a RectTransform, which the cast further down depends on; the null
  // parent puts the button at the scene root.
  engine::GameObject* button = engine::GameObject::Attach(engine::GameObject::CreateDetached("Replay", true), nullptr);
  // Stays inactive until image, button and ReplayGame are all in place, so that ReplayGame finds
  // the image when it wakes.
  button->SetActive(false);
  auto* image = button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  button->AddComponent<ReplayGame>();
  button->SetActive(true);
  // The test never gives the image a sprite, so one found here was set by ReplayGame.
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect.width, 200);
  auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition, engine::Vector2(0, -200));
  // The size matches the sprite's 200 width, which is how the native size shows.
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(200, 200));
}

}  // namespace
