#pragma once
// The task games' lessons played from the launcher: each opens from its category, starts from
// its intro, is played level by level with scripted taps and drags, and ends on its final scene
// with its statistics in the local backend. Written once for the headless and the desktop host.
#include <string>

#include "games/tasks/toolkit/collect/task_collect.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {

inline constexpr int kLogicCategoryId = 31;
inline constexpr int kCollectLessonId = 601;

template <class Road>
class TaskGamesRoad : public Road {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;

  // Opens the lesson, presses its start button and waits for the task of type T.
  template <class T>
  T* StartTaskLesson(int categoryId, int lessonId, const std::string& scene) {
    this->OpenLesson(categoryId, lessonId, scene);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    engine::GameObject* start = engine::GameObject::Find("Canvas/Start Button");
    EXPECT_NE(start, nullptr);
    if (!start) return nullptr;
    Frames(30);
    Page("intro");
    this->Tap(start);
    const bool made = PumpUntil([] { return engine::GameObject::FindObjectOfType<T>() != nullptr; }, 600);
    EXPECT_TRUE(made) << "the start button did not bring the task";
    return made ? engine::GameObject::FindObjectOfType<T>() : nullptr;
  }

  // The final scene and its replay button shown, `rows` statistics more than `before` with
  // these scores in order, then back to the launcher.
  void ExpectFinalSceneAndRows(int player, size_t before, int lessonId, const std::vector<int>& scores) {
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Outro") != nullptr; }, 900)) << "no final scene";
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::Find("Canvas/Replay Button") != nullptr; }, 600))
        << "no replay button on the final scene";
    Frames(60);
    Page("final_scene");
    auto rows = this->RowsOnceThere(player, before + scores.size());
    ASSERT_EQ(rows.size(), before + scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
      EXPECT_EQ(rows[before + i].exerciseId, lessonId);
      EXPECT_EQ(rows[before + i].score, scores[i]) << "row " << i;
      EXPECT_TRUE(rows[before + i].isRight);
    }
    this->ExitToTheLauncher();
    Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + scores.size()) << "posted again on the way out";
  }

  // Tap-to-collect: the required fruit of each level, then the tick; a post per level.
  void PlayCollectLesson(int player) {
    const size_t before = this->backend->Statistics(player).size();
    auto* task = StartTaskLesson<games::tasks::TaskCollect>(kLogicCategoryId, kCollectLessonId, "Collect Lesson");
    ASSERT_NE(task, nullptr);
    engine::Ref<games::tasks::TaskCollect> live(task);
    engine::GameObject* check = task->gameObject()->FindChild("Check Button");
    ASSERT_NE(check, nullptr);
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("level " + std::to_string(n + 1));
      ASSERT_TRUE(PumpUntil([&live, check, n] {
        return live && live->_activeLevelId == n && !live->_inTask() && check->activeInHierarchy();
      }, 900));
      Frames(20);
      for (const auto& item : live->_forCheck)
        if (item->Required) this->TapWorld(item->gameObject());
      Frames(15);
      Page("level_" + std::to_string(n + 1));
      this->TapWorld(check);
      EXPECT_TRUE(live->_message2 && live->_message2->activeSelf()) << "the right message shows";
      Frames(40);
      if (n == 0) Page("right_message");
      ASSERT_TRUE(PumpUntil([&live] { return !live || !live->_message2->activeSelf(); }, 600));
    }
    ExpectFinalSceneAndRows(player, before, kCollectLessonId, {1, 1});
  }
};

}  // namespace e2e
