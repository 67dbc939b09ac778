// The selection task with scripted taps: finds, a wrong tap failing the level, linked items and
// the two ways of counting stars.
#include "engine/device/device.h"
#include "engine/device/fake_platform.h"
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/counter.h"
#include "games/tasks/toolkit/select/select_item.h"
#include "games/tasks/toolkit/select/task_select.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::Counter;
using games::tasks::SelectItem;
using games::tasks::TaskSelect;

// Builds a small selection task from scratch, with one object per level and a row of tappable
// items in it, then taps items and reads the stars, the score and each item's flags. Build may run
// more than once in a test, so it clears the item table and makes a fresh platform, counter and
// task each time. Tests reach an item as items[level][index], in the order of the table they
// passed in. The fake platform is there so that vibrations can be counted.
class Select : public TaskFixture {
 protected:
  // `required[l][i]`: item i of level l is a right object.
  void Build(const std::vector<std::vector<bool>>& required, int countingChecks) {
    auto platform = std::make_unique<engine::FakePlatform>();
    // The device takes ownership on the next line, so this raw pointer is borrowed and must not be
    // used after the device is reset or given another platform.
    fake = platform.get();
    engine::Device::SetPlatform(std::move(platform));
    root = Make("Select", nullptr, {}, false);
    items.clear();
    for (const auto& level : required) {
      engine::GameObject* l = Make("Level", root);
      l->AddComponent<frameworks::tasks::LevelInTask>();
      items.emplace_back();
      for (size_t i = 0; i < level.size(); ++i) {
        // Items stand three units apart starting at x = -6, so item 3 is at x = 3.
        auto* item = Tappable("Item", l, {-6.f + 3.f * static_cast<float>(i), 0, 0}, 1.5f)->AddComponent<SelectItem>();
        item->Required = level[i];
        items.back().emplace_back(item);
      }
    }
    engine::GameObject* star = Make("Star", nullptr, {0, -20, 0});
    star->AddComponent<engine::SpriteRenderer>();
    counter = Make("Stars", nullptr, {0, 4, 0})->AddComponent<Counter>();
    counter->StarPrefab = star->GetComponent<engine::SpriteRenderer>();
    task = root->AddComponent<TaskSelect>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    task->CountingChecks = countingChecks;
    task->counter = counter;
    // Activated last, when the levels, the counter and the counting mode are all in place.
    root->SetActive(true);
    Seconds(1.1);
  }
  void TearDown() override {
    // Drops the fake platform before the base class cleans up; from here on, fake points at
    // nothing usable.
    engine::Device::Reset();
    TaskFixture::TearDown();
  }
  int Lit() const {
    int n = 0;
    for (const auto& s : counter->_stars)
      if (s && s->color.b < 0.5f) ++n;  // lit stars are yellow
    return n;
  }

  engine::FakePlatform* fake = nullptr;
  engine::GameObject* root = nullptr;
  TaskSelect* task = nullptr;
  engine::Ref<Counter> counter;
  std::vector<std::vector<engine::Ref<SelectItem>>> items;
};

TEST_F(Select, StarsCountFindsOrSolvedLevelsAndAFailedLevelLightsNone) {
  struct Case {
    int countingChecks;
    size_t starsAfterSetup;
    int litAfterFirstLevel;
  };
  // With 10 counting checks the bar has ten stars and the three finds light three. With 0 it has
  // one star for each of the two levels, and the solved first level lights one.
  for (const Case c : {Case{10, 10, 3}, Case{0, 2, 1}}) {
    SCOPED_TRACE(c.countingChecks);
    Build({{true, false, true, true}, {true, false}}, c.countingChecks);
    EXPECT_EQ(counter->_stars.size(), c.starsAfterSetup);
    // Item 1 is the wrong one and is left out; the third tap completes the level.
    for (int i : {0, 2, 3}) Tap(items[0][i]->gameObject());
    Seconds(0.9);
    EXPECT_EQ(Lit(), c.litAfterFirstLevel);
    // The score counts solved levels and not finds, so three finds still give 1.
    EXPECT_EQ(LessonStatistic::Score, 1);
    Seconds(0.5);
    ASSERT_TRUE(items[1][0]->gameObject()->activeInHierarchy());
    if (c.countingChecks != 0) EXPECT_EQ(Lit(), 0) << "a fresh bar for the next level";
    Tap(items[1][1]->gameObject());  // wrong
    Seconds(0.9);
    EXPECT_EQ(LessonStatistic::Score, 1);
    EXPECT_FALSE(LessonStatistic::IsRight);
    // Counting finds, the bar was renewed for this level and stays dark. Counting levels, the star
    // of the first level stays lit and none is added.
    EXPECT_EQ(Lit(), c.countingChecks != 0 ? 0 : 1) << "a failed level lights nothing";
    Seconds(1.5);
    EXPECT_TRUE(task->CheckTaskComplete());
    // The second case builds everything again, so the old task and counter go first, and the step
    // lets the removal finish. Both cases expect a score of 1, so the statistic is restarted as
    // well.
    engine::Destroy(root);
    engine::Destroy(counter->gameObject());
    host.Step();
    LessonStatistic::SetStartLessonTime();
  }
}

TEST_F(Select, AWrongTapAfterTwoFindsFailsTheLevelFlashesRedAndVibrates) {
  Build({{true, true, true, false}, {true}}, 0);
  Tap(items[0][0]->gameObject());
  EXPECT_TRUE(items[0][0]->Success);
  Tap(items[0][1]->gameObject());
  Tap(items[0][3]->gameObject());
  EXPECT_EQ(fake->Vibrations(), 1);
  EXPECT_TRUE(items[0][3]->Fail);
  EXPECT_EQ(LessonStatistic::Score, 0) << "two finds score nothing for a failed level";
  // The one right item still missing: without the failure, this tap would have solved the level.
  Tap(items[0][2]->gameObject());
  EXPECT_FALSE(items[0][2]->Success) << "a failed level takes no more finds";
  Seconds(1.3);
  EXPECT_TRUE(items[1][0]->gameObject()->activeInHierarchy());
}

TEST_F(Select, ALinkedItemIsFoundWithTheFirstAndAFoundItemOnlyShowsItsMarkAgain) {
  Build({{true, true, true, false}}, 0);
  // Linked after Build, so the link is read when the item is tapped. Item 1 itself gets no tap in
  // this test.
  items[0][0]->SelectToo = items[0][1];
  engine::GameObject* mark = Make("Mark", items[0][0]->gameObject(), {}, false);
  items[0][0]->Activate = mark;
  Tap(items[0][0]->gameObject());
  EXPECT_TRUE(items[0][1]->Success) << "found with the first";
  EXPECT_EQ(LessonStatistic::Score, 0);
  // Hidden by hand, so that only a second showing can make the next check pass.
  mark->SetActive(false);
  Tap(items[0][0]->gameObject());
  EXPECT_TRUE(mark->activeSelf()) << "a found item shows its mark again";
  EXPECT_EQ(LessonStatistic::Score, 0);
  Tap(items[0][2]->gameObject());
  // Three items are required but two were tapped for the first time: item 0 brought item 1 with
  // it, and item 2 completes the set.
  EXPECT_EQ(LessonStatistic::Score, 1) << "solved by finding the first and the last";
  mark->SetActive(false);
  Tap(items[0][0]->gameObject());
  EXPECT_FALSE(mark->activeSelf()) << "the solved level takes no more taps while it goes";
}

}  // namespace
}  // namespace tasks_test
