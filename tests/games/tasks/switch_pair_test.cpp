// Tap-to-cycle and pair matching with scripted taps: a winning level each, the taps that must
// be refused, and the wrong second tap that cancels a wait.
#include "engine/content/resources.h"
#include "frameworks/tasks/level_in_task.h"
#include "games/tasks/toolkit/pair/pair_item.h"
#include "games/tasks/toolkit/pair/task_pair.h"
#include "games/tasks/toolkit/switch/switch_item.h"
#include "games/tasks/toolkit/switch/task_switch.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::PairItem;
using games::tasks::SwitchItem;
using games::tasks::TaskPair;
using games::tasks::TaskSwitch;

// Ownership moves to Resources through Adopt, and the returned Ref merely points at the sprite.
// The name is what SpriteOf() reports.
engine::Ref<engine::Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_unique<engine::Sprite>();
  s->setName(name);
  return engine::Ref<engine::Sprite>(static_cast<engine::Sprite*>(engine::Resources::Adopt(std::move(s))));
}

// Builds a switch task of one or more levels and drives it by taps. TaskFixture supplies the
// object, tap and time helpers.
class Switch : public TaskFixture {
 protected:
  // `rightFrames[l][i]`: the right frame of item i of level l; every item cycles a, b, c.
  void Build(const std::vector<std::vector<int>>& rightFrames, bool defaultIsRight = false) {
    frames = {NamedSprite("a"), NamedSprite("b"), NamedSprite("c")};
    // Built inactive and switched on at the end of Build(), so the task starts with its levels,
    // items and settings in place.
    root = Make("Switch", nullptr, {}, false);
    items.clear();
    for (const auto& level : rightFrames) {
      engine::GameObject* l = Make("Level", root);
      l->AddComponent<frameworks::tasks::LevelInTask>();
      items.emplace_back();
      for (size_t i = 0; i < level.size(); ++i) {
        auto* item = Tappable("Item", l, {-3.f + 3.f * static_cast<float>(i), 0, 0}, 1.5f)->AddComponent<SwitchItem>();
        item->Frames = frames;
        item->RightFrame = level[i];
        item->DefaultIsRight = defaultIsRight;
        items.back().emplace_back(item);
      }
    }
    task = root->AddComponent<TaskSwitch>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    root->SetActive(true);
    // Gives the task time to bring up its first level before a test looks for it or taps.
    Seconds(1.1);
  }
  // Returns the first level whose first item is active in the hierarchy, or -1 if there is none.
  // Each level therefore needs an item, and callers that index with the result need a level on
  // screen.
  int Shown() const {
    for (size_t l = 0; l < items.size(); ++l)
      if (items[l][0]->gameObject()->activeInHierarchy()) return static_cast<int>(l);
    return -1;
  }
  std::string SpriteOf(const engine::Ref<SwitchItem>& item) const {
    auto* r = item->GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name() : "none";
  }
  // The 0.25 s wait outlasts the 0.225 s in which an item refuses another press, so consecutive
  // calls on one item all count.
  void TapAndSettle(const engine::Ref<SwitchItem>& item) {
    Tap(item->gameObject());
    Seconds(0.25);
  }

  std::vector<engine::Ref<engine::Sprite>> frames;
  engine::GameObject* root = nullptr;
  TaskSwitch* task = nullptr;
  std::vector<std::vector<engine::Ref<SwitchItem>>> items;
};

// The first tap shows frame 0 rather than moving past it, so the fourth tap is the one that wraps
// around. Item 0 passes its right frame 2 on the third tap, but the untouched second item keeps
// the level unsolved.
TEST_F(Switch, FourTapsShowFramesZeroOneTwoZeroWithTheSpriteSwappedMidBounce) {
  Build({{2, 2}});
  const auto& item = items[Shown()][0];
  std::vector<int> seen;
  std::vector<std::string> sprites;
  for (int i = 0; i < 4; ++i) {
    TapAndSettle(item);
    seen.push_back(item->activeFrame());
    sprites.push_back(SpriteOf(item));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(sprites, (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_EQ(LessonStatistic::Score, 0) << "the other item is still wrong";
}

// The refusal is kept per item: the second tap leaves item 0 on frame 0, while item 1 takes its
// first tap straight away.
TEST_F(Switch, QuickSecondTapsOnOneItemAreRefusedButAnotherItemTakesThem) {
  Build({{1, 1}});
  const auto& level = items[Shown()];
  Tap(level[0]->gameObject());  // three frames: 0.05 s in
  Tap(level[0]->gameObject());
  EXPECT_EQ(level[0]->activeFrame(), 0) << "within 0.225 s of the last press";
  Tap(level[1]->gameObject());
  EXPECT_EQ(level[1]->activeFrame(), 0);
}

TEST_F(Switch, ALevelIsSolvedByThePressThatLeavesEveryItemRightAndTransitionsRefuseTaps) {
  // Either level may come up first, so the test reads right frames from the shown one instead of
  // assuming an order.
  Build({{0, 1}, {2, 1}});
  const int level = Shown();
  const auto& now = items[level];
  // Every item but the last tapped to its right frame; then the last one.
  for (size_t i = 0; i < now.size(); ++i) {
    // Frames advance one per tap from 0, so a right frame of 2 takes three taps. The score is
    // checked before each tap, which shows that no press before the last one solved the level.
    while (now[i]->activeFrame() != now[i]->RightFrame) {
      EXPECT_EQ(LessonStatistic::Score, 0);
      TapAndSettle(now[i]);
    }
  }
  EXPECT_EQ(LessonStatistic::Score, 1);
  EXPECT_TRUE(task->inLoadNextLevel());
  const int frame = now[0]->activeFrame();
  TapAndSettle(now[0]);
  EXPECT_EQ(now[0]->activeFrame(), frame) << "a tap during the transition is refused";
  Seconds(1);
  EXPECT_NE(Shown(), level);
  EXPECT_FALSE(task->inLoadNextLevel());
}

// Being right by default does not solve the level by itself. Item 1 then goes through 0 and 1 to
// its right frame 2, and the score comes with that last press.
TEST_F(Switch, ItemsRightByDefaultSolveNothingUntilAPress) {
  Build({{0, 2}}, true);
  Seconds(2);
  EXPECT_EQ(LessonStatistic::Score, 0) << "checked only after a press";
  TapAndSettle(items[0][1]);  // frame 0: now wrong
  EXPECT_EQ(LessonStatistic::Score, 0);
  TapAndSettle(items[0][0]);  // frame 0: right, and so is nothing else
  EXPECT_EQ(LessonStatistic::Score, 0);
  TapAndSettle(items[0][1]);
  TapAndSettle(items[0][1]);  // frame 2
  EXPECT_EQ(LessonStatistic::Score, 1);
}

// Builds a pair task with a single level. A test taps items by index and watches which one is
// waiting and which are matched.
class Pair : public TaskFixture {
 protected:
  // One level: two pairs (0-1, 2-3) and a distractor (4).
  void Build() {
    root = Make("Pair", nullptr, {}, false);
    engine::GameObject* level = Make("Level", root);
    level->AddComponent<frameworks::tasks::LevelInTask>();
    for (int i = 0; i < 5; ++i)
      items.emplace_back(Tappable("Item", level, {-6.f + 3.f * i, 0, 0}, 1.5f)->AddComponent<PairItem>());
    // The link is set in both directions, so a pair can be tapped in either order. Item 4 gets no
    // partner.
    items[0]->PairingWith = items[1];
    items[1]->PairingWith = items[0];
    items[2]->PairingWith = items[3];
    items[3]->PairingWith = items[2];
    task = root->AddComponent<TaskPair>();
    task->randomHolder.randoms.clear();
    task->fadeGame = true;
    root->SetActive(true);
    Seconds(1.1);
  }
  float ScaleOf(int i) const { return items[i]->transform()->localScale().x; }

  engine::GameObject* root = nullptr;
  TaskPair* task = nullptr;
  std::vector<engine::Ref<PairItem>> items;
};

// Goes through the ways a wait ends without a match: the same picture again, a wrong partner, and
// any second tap after the distractor. Each leaves the wait empty, so the next tap starts a new
// one.
TEST_F(Pair, TheWaitingPictureTappedAgainOrAWrongPartnerCancelsTheWait) {
  Build();
  Tap(items[0]->gameObject());
  EXPECT_EQ(task->WaitPairing.get(), items[0].get());
  Seconds(0.5);
  EXPECT_GT(ScaleOf(0), 1.05f) << "it pulses while it waits";
  Tap(items[0]->gameObject());
  EXPECT_FALSE(task->WaitPairing);
  EXPECT_FALSE(items[0]->pulsing());
  EXPECT_FLOAT_EQ(ScaleOf(0), 1.f);
  Tap(items[0]->gameObject());
  Tap(items[2]->gameObject());  // not its partner
  EXPECT_FALSE(task->WaitPairing);
  EXPECT_FALSE(items[0]->Paired);
  EXPECT_FALSE(items[2]->Paired);
  Tap(items[4]->gameObject());  // a distractor may wait, never match
  EXPECT_EQ(task->WaitPairing.get(), items[4].get());
  Tap(items[1]->gameObject());
  EXPECT_FALSE(items[1]->Paired);
  EXPECT_EQ(LessonStatistic::Score, 0);
}

// Both pairs are matched, the second one in reverse order, and the level counts as solved although
// item 4 was never tapped.
TEST_F(Pair, MatchingEveryPartnerSolvesTheLevelWithoutTheDistractor) {
  Build();
  Tap(items[0]->gameObject());
  Tap(items[1]->gameObject());
  EXPECT_TRUE(items[0]->Paired);
  EXPECT_TRUE(items[1]->Paired);
  Tap(items[1]->gameObject());
  EXPECT_FALSE(task->WaitPairing) << "a matched picture takes no taps";
  Tap(items[3]->gameObject());
  Tap(items[2]->gameObject());
  EXPECT_EQ(LessonStatistic::Score, 1);
  // Long enough for the match effect to finish: the picture has faded to nothing and grown to 1.5
  // times its size.
  Seconds(0.8);
  EXPECT_NEAR(items[2]->GetComponent<engine::SpriteRenderer>()->color.a, 0, 1e-3) << "matched pictures fade away";
  EXPECT_NEAR(ScaleOf(2), 1.5f, 1e-3);
  // With one level in the task, the end of its transition completes the whole task.
  Seconds(1.5);
  EXPECT_TRUE(task->CheckTaskComplete());
}

}  // namespace
}  // namespace tasks_test
