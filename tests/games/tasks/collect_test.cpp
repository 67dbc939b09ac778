// Tap-to-collect with scripted taps: right and wrong checks, the guard against a second check,
// and a post after every solved level carrying that level's own start and duration.
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/collect/collect_button.h"
#include "games/tasks/toolkit/collect/collect_item.h"
#include "games/tasks/toolkit/collect/task_collect.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::CollectItem;
using games::tasks::TaskCollect;

// Fixture that builds a collect task in code. The pointers are null until Build has run, so a test
// calls it before any other helper. `items` keeps the order in which the levels were made, so
// `items[l][i]` still means item i of level l after the task has shuffled its playing order.
class Collect : public TaskFixture {
 protected:
  // Levels of items at x = -3, -1, 1, 3; `required[l][i]` marks item i of level l.
  TaskCollect* Build(const std::vector<std::vector<bool>>& required) {
    // The root stays inactive while it is filled, so the task starts at SetActive(true) below,
    // when its levels, items and fields are in place.
    root = Make("Collect", nullptr, {}, false);
    wrong = Make("Wrong", root, {0, 3, 0});
    wrong->AddComponent<engine::SpriteRenderer>();
    right = Make("Right", root, {0, 3, 0});
    right->AddComponent<engine::SpriteRenderer>();
    items.clear();
    for (size_t l = 0; l < required.size(); ++l) {
      engine::GameObject* level = Make("Level " + std::to_string(l + 1), root);
      level->AddComponent<frameworks::tasks::LevelInTask>();
      items.emplace_back();
      for (size_t i = 0; i < required[l].size(); ++i) {
        engine::GameObject* g = Tappable("Item", level, {-3.f + 2.f * static_cast<float>(i), 0, 0}, 1.5f);
        auto* item = g->AddComponent<CollectItem>();
        item->Required = required[l][i];
        // The mark is made active, so a test that later finds it hidden knows that the running
        // task hid it.
        item->Activate = Make("Mark", g, {}, true);
        items.back().emplace_back(item);
      }
    }
    task = root->AddComponent<TaskCollect>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    // Both buttons sit outside the root and are switched off before their component is added. They
    // are switched on after the root, so each finds its CollectTask set and a started task behind
    // it.
    check = Tappable("Check", nullptr, {3, -3.5f, 0}, 1.2f);
    check->SetActive(false);
    check->AddComponent<games::tasks::CollectCheck>()->CollectTask = task;
    reset = Tappable("Reset", nullptr, {-3, -3.5f, 0}, 1.2f);
    reset->SetActive(false);
    reset->AddComponent<games::tasks::CollectReset>()->CollectTask = task;
    root->SetActive(true);
    check->SetActive(true);
    reset->SetActive(true);
    return task;
  }
  // The level now on screen (the level order is shuffled on the first frame).
  int ShownLevel() const {
    // Looks at the first item of each level: activeInHierarchy also turns false when the level
    // above the item is hidden. A level without items is skipped, and the result is -1 while no
    // level shows.
    for (size_t l = 0; l < items.size(); ++l)
      if (!items[l].empty() && items[l][0]->gameObject()->activeInHierarchy()) return static_cast<int>(l);
    return -1;
  }
  // A tap toggles an item, so this needs a level with nothing selected; a second call would take
  // the same items back.
  void SelectRequired(int level) {
    for (const auto& item : items[level])
      if (item->Required) Tap(item->gameObject());
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* wrong = nullptr;
  engine::GameObject* right = nullptr;
  engine::GameObject* check = nullptr;
  engine::GameObject* reset = nullptr;
  TaskCollect* task = nullptr;
  std::vector<std::vector<engine::Ref<CollectItem>>> items;
};

// Plays two levels to the end and follows the post of each one. The second start and duration are
// compared with times noted during the play, so values carried over from the first level would not
// match.
TEST_F(Collect, EachSolvedLevelPostsOnceWithItsOwnStartAndDuration) {
  SignIn();
  Build({{true, false, true}, {false, true, false, true}});
  EXPECT_FALSE(wrong->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  EXPECT_FALSE(check->activeSelf()) << "the buttons appear 2 s after they are made";
  Seconds(2.1);
  ASSERT_TRUE(check->activeSelf());
  std::vector<double> levelStarts, postTimes;
  // -1 matches no level, so the first pass takes whichever level shows. The second pass must wait
  // until a different one is on screen.
  int previous = -1;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    ASSERT_TRUE(kl::test::PumpUntil(host, [this, previous] { return ShownLevel() >= 0 && ShownLevel() != previous; }, 400));
    const int level = previous = ShownLevel();
    levelStarts.push_back(engine::Time::time());
    ASSERT_TRUE(kl::test::PumpUntil(host, [this] { return !task->_inTask(); }, 400));
    // 3 s on the first level and 5 s on the second, so the two durations differ.
    Seconds(3 + 2 * n);  // the child thinks
    SelectRequired(level);
    Tap(check);
    EXPECT_TRUE(right->activeSelf());
    Tap(check);  // a second press while the message shows runs no second check
    // The score reads 1 on both passes, not 2 on the second, because it belongs to the level just
    // checked.
    EXPECT_EQ(LessonStatistic::Score, 1) << "scored once";
    // Time passes inside Rows while it waits for the post: the right message is up before the call
    // and gone after it.
    auto rows = Rows(static_cast<size_t>(n + 1));
    ASSERT_EQ(rows.size(), static_cast<size_t>(n + 1)) << "posted after the right message";
    postTimes.push_back(engine::Time::time());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(rows.back().score, 1);
    EXPECT_TRUE(rows.back().isRight);
  }
  auto rows = Rows(2);
  ASSERT_EQ(rows.size(), 2u);
  // Level 1: the lesson's start (1 s before the level shows); level 2: its own start.
  EXPECT_EQ(rows[0].createdDate, "2024-03-02T10:00:00");
  // The cast drops the fraction, so a start at 17.9 s is expected as 10:00:17. The minute is fixed
  // in the format, which holds as long as the second level starts within the first 60 s.
  const int secondStart = static_cast<int>(levelStarts[1]);
  char expected[32];
  std::snprintf(expected, sizeof expected, "2024-03-02T10:00:%02d", secondStart);
  EXPECT_EQ(rows[1].createdDate, expected);
  EXPECT_NEAR(rows[1].spentTime, postTimes[1] - levelStarts[1], 1.0) << "measured from the second level's start, not the lesson's";
  Seconds(1.2);
  EXPECT_TRUE(task->CheckTaskComplete());
  Seconds(1.2);
  EXPECT_FALSE(root->activeSelf()) << "the final scene follows";
  // Asking for a third row gives a late post time to arrive, so a count of 2 means that none was
  // sent.
  EXPECT_EQ(Rows(3).size(), 2u) << "nothing is posted at the end";
}

// One level with one required and one extra item. Selecting both fails, which shows that the check
// compares the whole selection and is not content with finding the required item in it.
TEST_F(Collect, AnExtraItemMakesTheCheckWrongAndTheSelectionStays) {
  Build({{true, false}});
  Seconds(2.1);
  Tap(items[0][0]->gameObject());
  Tap(items[0][1]->gameObject());
  EXPECT_TRUE(items[0][0]->Success);
  EXPECT_TRUE(items[0][0]->Activate->activeSelf());
  Tap(check);
  EXPECT_TRUE(wrong->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 0);
  Seconds(1.0 + 1.0 + 1.1);  // fade in, a second, fade out
  EXPECT_FALSE(wrong->activeSelf());
  EXPECT_TRUE(items[0][0]->Success);
  EXPECT_TRUE(items[0][1]->Success);
  // Without this reset the next tap on item 0 would deselect it, since the wrong check left it
  // selected.
  Tap(reset);
  EXPECT_FALSE(items[0][0]->Success);
  EXPECT_FALSE(items[0][1]->Success);
  EXPECT_FALSE(items[0][0]->Activate->activeSelf());
  Tap(items[0][0]->gameObject());
  Tap(check);
  EXPECT_TRUE(right->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 1);
}

// With no required items the empty selection is already the right one, so the check passes without
// a tap on an item.
TEST_F(Collect, ALevelWithoutRequiredItemsIsSolvedByCheckingNothing) {
  Build({{false, false}});
  Seconds(2.1);
  EXPECT_FALSE(items[0][0]->Activate->activeSelf() && items[0][0]->Required);
  Tap(check);
  EXPECT_TRUE(right->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 1);
  // Right message (about 3 s), then the level switch after LevelEndDelay, then 1 s to the end.
  Seconds(3.2 + 1.1);
  EXPECT_TRUE(task->CheckTaskComplete());
}

// Follows one item through select and deselect. The 0.3 s waits let the size change finish before
// the scale is compared with 1.2 and then 1.
TEST_F(Collect, SelectedItemsGrowAndShowTheirMark) {
  Build({{true}});
  Seconds(1.1);
  engine::GameObject* g = items[0][0]->gameObject();
  EXPECT_FALSE(items[0][0]->Activate->activeSelf()) << "a required item's mark starts hidden";
  Tap(g);
  Seconds(0.3);
  EXPECT_NEAR(g->transform()->localScale().x, 1.2f, 1e-3);
  EXPECT_TRUE(items[0][0]->Activate->activeSelf());
  Tap(g);
  Seconds(0.3);
  EXPECT_NEAR(g->transform()->localScale().x, 1.f, 1e-3);
  EXPECT_FALSE(items[0][0]->Activate->activeSelf());
}

}  // namespace
}  // namespace tasks_test
