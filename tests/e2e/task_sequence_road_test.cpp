// The task-sequence lesson from the launcher: the magic cards, then the pairs, one after the
// other under the task sequence; the check button moves on only from a finished task, under the
// fading cover. Each task's statistic reaches the local backend once. Headless and in a hidden
// desktop window with a picture of every step.
#include <string>

#include "frameworks/sequencers/task_manager.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {
namespace {

constexpr int kTaskSequenceLessonId = 607;
constexpr const char* kTaskSequenceScene = "Task Sequence Lesson";

template <class Base>
class TaskSequenceRoad : public Base {
 protected:
  using TaskManager = frameworks::sequencers::TaskManager;
  static engine::GameObject* CheckButton() { return engine::GameObject::Find("Exit Canvas/Check Button"); }
  // Found while shown, before it lifts: a hidden object is not found by name.
  engine::Ref<engine::GameObject> fade;
  engine::GameObject* FadeCover() const { return fade.get(); }
  template <class T>
  static T* ShownTask() {
    for (T* t : engine::GameObject::FindObjectsOfType<T>())
      if (t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  }
  template <class T>
  bool WaitForTask() {
    return this->PumpUntil([] { return ShownTask<T>() != nullptr; }, 900);
  }

  void PlaySwitch() {
    engine::Ref<games::tasks::TaskSwitch> live(ShownTask<games::tasks::TaskSwitch>());
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("cards level " + std::to_string(n + 1));
      ASSERT_TRUE(this->PumpUntil([&live, n] { return live && live->_activeLevelId == n && !live->inLoadNextLevel(); }, 900));
      this->Frames(30);
      if (n == 0) {  // an unfinished task keeps the check button from moving on
        this->Tap(CheckButton());
        this->Frames(5);
        EXPECT_FALSE(TaskManager::Instance()->changePending());
        EXPECT_TRUE(live->gameObject()->activeInHierarchy());
      }
      const auto items = live->_forCheck;
      for (size_t i = 0; i < items.size(); ++i) {
        for (int taps = 0; taps < 4 && items[i]->activeFrame() != items[i]->RightFrame; ++taps) {
          this->TapWorld(items[i]->gameObject());
          this->Frames(16);
        }
        EXPECT_TRUE(items[i]->Success);
      }
      this->Page("cards_level_" + std::to_string(n + 1));
    }
  }
  void PlayPairs() {
    engine::Ref<games::tasks::TaskPair> live(ShownTask<games::tasks::TaskPair>());
    for (int n = 0; n < 2; ++n) {
      SCOPED_TRACE("pairs level " + std::to_string(n + 1));
      ASSERT_TRUE(this->PumpUntil([&live, n] { return live && live->_activeLevelId == n && !live->_forCheck.empty(); }, 900));
      this->Frames(30);
      this->Page("pairs_level_" + std::to_string(n + 1));
      for (const auto& item : live->_forCheck) {
        if (!item->PairingWith || item->Paired) continue;
        this->TapWorld(item->gameObject());
        this->Frames(20);
        this->TapWorld(item->PairingWith->gameObject());
        this->Frames(20);
        EXPECT_TRUE(item->Paired) << item->name();
      }
    }
  }
  void PlayToItsEnd(int player) {
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kLogicCategoryId, kTaskSequenceLessonId, kTaskSequenceScene);
    ASSERT_NE(TaskManager::Instance(), nullptr) << "the lesson has no task sequence";
    ASSERT_NE(TaskManager::Instance()->fade, nullptr) << "the task sequence has no cover";
    fade = TaskManager::Instance()->fade->gameObject();
    ASSERT_TRUE(WaitForTask<games::tasks::TaskSwitch>()) << "the first task was not shown";
    EXPECT_EQ(ShownTask<games::tasks::TaskPair>(), nullptr) << "two tasks at once";
    ASSERT_TRUE(this->PumpUntil([this] { return !FadeCover()->activeSelf(); }, 120)) << "the cover never lifted";
    PlaySwitch();
    if (::testing::Test::HasFatalFailure()) return;
    auto rows = this->RowsOnceThere(player, before + 1);
    ASSERT_EQ(rows.size(), before + 1) << "the cards posted no statistic";

    // Done: the check button starts the change; the cover comes, then the pairs under it.
    this->Tap(CheckButton());
    EXPECT_TRUE(TaskManager::Instance()->changePending()) << "the check button did not move on from a finished task";
    this->Tap(CheckButton());  // a second quick press changes nothing more
    this->Frames(40);
    EXPECT_TRUE(FadeCover()->activeSelf()) << "no cover over the change";
    this->Page("cover");
    ASSERT_TRUE(WaitForTask<games::tasks::TaskPair>()) << "the second task was not shown";
    EXPECT_EQ(ShownTask<games::tasks::TaskSwitch>(), nullptr);
    ASSERT_TRUE(this->PumpUntil([this] { return !FadeCover()->activeSelf(); }, 120)) << "the cover never lifted";
    PlayPairs();
    if (::testing::Test::HasFatalFailure()) return;

    rows = this->RowsOnceThere(player, before + 2);
    ASSERT_EQ(rows.size(), before + 2);
    for (size_t i = before; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].exerciseId, kTaskSequenceLessonId);
      EXPECT_EQ(rows[i].score, 2) << "row " << i;
    }
    this->Frames(60);
    this->Page("end");
    this->ExitToTheLauncher();
    this->Frames(30);
    EXPECT_EQ(this->backend->Statistics(player).size(), before + 2) << "posted again on the way out";
  }
};

using HeadlessTaskSequence = TaskSequenceRoad<RoadFixture>;
using DesktopTaskSequence = TaskSequenceRoad<DesktopRoad>;

TEST_F(HeadlessTaskSequence, CardsThenPairsPlayedToTheEndUnderTheCover) {
  const int player = this->ReturningPlayerToTheLauncher("task_sequence_kid");
  ASSERT_GT(player, 0);
  this->PlayToItsEnd(player);
}

TEST_F(DesktopTaskSequence, CardsThenPairsPlayedToTheEndUnderTheCoverWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desk_task_sequence_kid");
  ASSERT_GT(player, 0);
  this->PlayToItsEnd(player);
  this->ExpectDistinctPictures(this->window.pages.size());
}

}  // namespace
}  // namespace e2e
