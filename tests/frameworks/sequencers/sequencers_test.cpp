// The game queue and the task sequence on the simulated clock, and the level tweens' timings.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "frameworks/sequencers/anim_in.h"
#include "frameworks/sequencers/anim_level_bubble.h"
#include "frameworks/sequencers/anim_level_train.h"
#include "frameworks/sequencers/game_manager.h"
#include "frameworks/sequencers/task_manager.h"

using namespace frameworks::sequencers;

namespace {

// A game that is finished when told so.
class ProbeGame : public engine::Behaviour, public ITask {
  KL_COMPONENT(ProbeGame, engine::Behaviour)

 public:
  // Set directly by the tests; the sequencers see it only through CheckTaskComplete, so a flip
  // takes effect at the next check and moves nothing by itself.
  bool done = false;
  bool CheckTaskComplete() override { return done; }
  static void Reflect(engine::Reflector<ProbeGame>&) {}
};
KL_REGISTER(ProbeGame)

class SequencerTest : public ::testing::Test {
 protected:
  engine::HeadlessHost host{std::string(KL_SOURCE_DIR) + "/content", 0.1};

  // Hands back the new object so that AddComponent can be chained. The active flag is set before
  // any component goes on, so a child made with active false gets its component while switched
  // off.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetParent(parent, false);
    g->SetActive(active);
    return g;
  }
  // Which children are shown, as a string of 0 and 1.
  static std::string Shown(engine::GameObject* parent) {
    std::string s;
    // activeSelf reads the child's own flag, whatever the parent's state. Position i in the string
    // is child i in creation order, so "010" means only the second is shown.
    for (size_t i = 0; i < parent->childCount(); ++i) s += parent->GetChild(i)->activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(SequencerTest, TheGameQueueShowsOneGameAtATimeFromTheOneActiveInTheEditor) {
  struct Case {
    std::string activeAtStart;
    std::string firstShown;
  };
  // With none active the queue opens game 0; otherwise the one active game stays, and those before
  // it are passed over.
  for (const Case& c : {Case{"000", "100"}, Case{"001", "001"}, Case{"010", "010"}}) {
    SCOPED_TRACE(c.activeAtStart);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* queue = engine::GameObject::Create("Queue");
    std::vector<ProbeGame*> games;
    for (int i = 0; i < 3; ++i) games.push_back(Child(queue, "Game " + std::to_string(i), c.activeAtStart[i] == '1')->AddComponent<ProbeGame>());
    auto* manager = queue->AddComponent<GameManager>();
    host.Step();
    EXPECT_EQ(Shown(queue), c.firstShown);
    EXPECT_EQ(GameManager::GetInstance(), manager);
    // Only a bare canvas was created above, so the button must have been put there when the queue
    // started.
    EXPECT_NE(canvas->FindChild("ToLauncher Button"), nullptr) << "no exit button on the canvas";

    engine::LogCapture log;
    // Index of the shown game: "001" gives 2.
    const int current = static_cast<int>(c.firstShown.find('1'));
    manager->CurrentGameFinished(games[current]);
    EXPECT_EQ(log.Count("Finish this game first!"), 1u);
    EXPECT_EQ(Shown(queue), c.firstShown) << "an unfinished game moved the queue";
    // Starts at the shown game, so "100" reports games 0, 1 and 2, while "001" reports only game 2
    // and the queue is already at its end.
    for (int i = current; i < 3; ++i) {
      games[i]->done = true;
      manager->CurrentGameFinished(games[i]);
    }
    EXPECT_EQ(Shown(queue), "000");
    EXPECT_EQ(log.Count("All games finished"), 1u);
    // Reporting the last game again repeats the message and reopens nothing. The capture has been
    // counting since before the first report, hence 2.
    manager->CurrentGameFinished(games[2]);
    EXPECT_EQ(log.Count("All games finished"), 2u);
    EXPECT_EQ(Shown(queue), "000");
    engine::Destroy(canvas);
    engine::Destroy(queue);
    // Destruction needs a frame to go through; without it the old manager would still be the
    // instance when the next case builds its own.
    host.Step();
    EXPECT_EQ(GameManager::GetInstance(), nullptr) << "a destroyed queue still counts as registered";
  }
}

TEST_F(SequencerTest, TheTaskSequenceStartsWhereTheEditorSaysAndCoversEachChange) {
  struct Case {
    bool fromActive;
    int startTaskId;
    std::string activeAtStart;
    std::string firstShown;
  };
  // With fromActive the first active task wins if its index is above 0: "0010" opens task 2
  // although startTaskId is 0. Without it only startTaskId counts, so "0010" with 1 opens task 1.
  // Either way the other tasks are switched off, as "1111" shows.
  const Case cases[] = {
      {true, 0, "0010", "0010"},
      {true, 3, "1000", "0001"},  // a first active task at 0 leaves the choice to startTaskId
      {false, 1, "0010", "0100"},
      {false, 0, "1111", "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.activeAtStart + " start " + std::to_string(c.startTaskId));
    engine::GameObject* root = engine::GameObject::Create("Tasks");
    // The root stays off until the manager's fields are filled in, so they are in place when
    // SetActive(true) below wakes it.
    root->SetActive(false);
    std::vector<ProbeGame*> tasks;
    for (int i = 0; i < 4; ++i) tasks.push_back(Child(root, "Task " + std::to_string(i), c.activeAtStart[i] == '1')->AddComponent<ProbeGame>());
    // A root object of its own, not a child of the tasks, so it adds no digit to Shown and has to
    // be destroyed separately.
    engine::GameObject* cover = engine::GameObject::Create("Cover");
    cover->AddComponent<engine::SpriteRenderer>();
    auto* fade = cover->AddComponent<AnimFade>();
    auto* manager = root->AddComponent<TaskManager>();
    manager->startFromActiveTask = c.fromActive;
    manager->startTaskId = c.startTaskId;
    manager->fade = fade;
    root->SetActive(true);
    host.Step();
    EXPECT_EQ(Shown(root), c.firstShown);
    engine::Destroy(root);
    engine::Destroy(cover);
    host.Step();
  }
}

TEST_F(SequencerTest, CheckTaskSchedulesOneChangeUnderTheCover) {
  engine::GameObject* root = engine::GameObject::Create("Tasks");
  root->SetActive(false);
  std::vector<ProbeGame*> tasks;
  for (int i = 0; i < 3; ++i) tasks.push_back(Child(root, "Task " + std::to_string(i), false)->AddComponent<ProbeGame>());
  engine::GameObject* cover = engine::GameObject::Create("Cover");
  auto* sprite = cover->AddComponent<engine::SpriteRenderer>();
  auto* fade = cover->AddComponent<AnimFade>();
  auto* manager = root->AddComponent<TaskManager>();
  manager->fade = fade;
  root->SetActive(true);
  // Checked before any frame is stepped: the first task must not be seen uncovered.
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f) << "the cover starts opaque";
  host.Step();
  EXPECT_EQ(Shown(root), "100");
  host.StepSeconds(0.7);
  EXPECT_FALSE(cover->activeSelf()) << "the cover lifts and hides";

  EXPECT_FALSE(manager->CheckTask()) << "an unfinished task";
  // Longer than a whole change takes further down (about 1.05 s), so a change scheduled by mistake
  // would have shown by now.
  host.StepSeconds(1.5);
  EXPECT_EQ(Shown(root), "100");

  tasks[0]->done = true;
  EXPECT_TRUE(manager->CheckTask());
  EXPECT_FALSE(manager->CheckTask()) << "a second check while the change is on its way";
  // Elapsed time since the accepted check runs 0.35, 0.65, 1.05 s. The cover must appear between
  // the first two and the task must switch between the last two, so the switch happens behind the
  // cover.
  host.StepSeconds(0.35);
  EXPECT_FALSE(cover->activeSelf());
  host.StepSeconds(0.3);
  EXPECT_TRUE(cover->activeSelf()) << "the cover comes at taskEndDelay - fade duration";
  EXPECT_EQ(Shown(root), "100");
  host.StepSeconds(0.4);
  EXPECT_EQ(Shown(root), "010") << "the next task at taskEndDelay";
  host.StepSeconds(3.0);
  EXPECT_EQ(Shown(root), "010") << "one check, one change";

  // Both are done at once, yet each check advances one task only: the first leads to task 2, the
  // second past the end. The 1.1 s between them lets the first change finish, as a check during a
  // change is refused.
  tasks[1]->done = tasks[2]->done = true;
  EXPECT_TRUE(manager->CheckTask());
  host.StepSeconds(1.1);
  EXPECT_TRUE(manager->CheckTask());
  host.StepSeconds(1.1);
  EXPECT_EQ(Shown(root), "000") << "after the last task nothing is shown";
  host.StepSeconds(0.6);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(SequencerTest, ABubbleGrowsOnTheLevelStartAndGoesAtTheEndWithItsCollider) {
  engine::Random::InitState(3);
  engine::GameObject* g = engine::GameObject::Create("Bubble");
  auto* sprite = g->AddComponent<engine::SpriteRenderer>();
  auto* collider = g->AddComponent<engine::BoxCollider2D>();
  auto* bubble = g->AddComponent<AnimLevelBubble>();
  bubble->_startDelay = 0.2f;
  // Called without a frame stepped first: the collider and the scale must change inside the call,
  // not on the next update.
  bubble->OnLevelStart();
  EXPECT_FALSE(collider->enabled());
  EXPECT_LT(g->transform()->localScale().x, 0.01f);
  // Delay, growth and a small margin: 0.75 s in all.
  host.StepSeconds(0.2 + 0.5 + 0.05);
  EXPECT_NEAR(g->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 1.0f, 1e-3f);
  host.StepSeconds(0.1);
  EXPECT_TRUE(collider->enabled()) << "the collider comes back after the growth";

  bubble->OnLevelEnd();
  EXPECT_FALSE(collider->enabled());
  // The end animation is still running at 0.45 s and has hidden the bubble by 0.65 s.
  host.StepSeconds(0.45);
  EXPECT_TRUE(g->activeSelf());
  host.StepSeconds(0.2);
  EXPECT_FALSE(g->activeSelf()) << "a bubble with a collider hides at the end";

  // Without a collider it stays shown at scale 0.
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  plain->AddComponent<engine::SpriteRenderer>();
  auto* b2 = plain->AddComponent<AnimLevelBubble>();
  // The end is called without a level start before it, so it must work from the scale the object
  // was placed with.
  b2->OnLevelEnd();
  host.StepSeconds(1.0);
  EXPECT_TRUE(plain->activeSelf());
  EXPECT_LT(plain->transform()->localScale().x, 0.01f);
}

// A start delay of 0.1 varied by 0.25 would span -0.15 to 0.35 and is cut off at 0; an end delay
// of 1.0 spans 0.75 to 1.25.
TEST_F(SequencerTest, VariedDelaysAreDrawnOnceWithinAQuarterSecondNeverBelowZero) {
  engine::Random::InitState(11);
  // Both begin outside the possible range, so the first draw replaces them.
  float low = 10, high = -10;
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* g = engine::GameObject::Create("Bubble");
    // Switched off while the delays are set, because the draw happens on activation and overwrites
    // the fields. No frame is stepped in this loop.
    g->SetActive(false);
    auto* b = g->AddComponent<AnimLevelBubble>();
    b->_startDelay = 0.1f;
    b->_randomizeStartDelay = true;
    b->_endDelay = 1.0f;
    b->_randomizeEndDelay = true;
    g->SetActive(true);
    const float once = b->_startDelay;
    // A second activation must not vary the already varied value, or the delay would drift each
    // time the object is shown.
    g->SetActive(false);
    g->SetActive(true);
    ASSERT_EQ(b->_startDelay, once) << "drawn again";
    low = std::min(low, b->_startDelay);
    high = std::max(high, b->_startDelay);
    ASSERT_GE(b->_endDelay, 0.75f);
    ASSERT_LE(b->_endDelay, 1.25f);
    engine::Destroy(g);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 0.35f);
  // The draws must also spread towards both ends; a delay left at 0.1 would pass the two limits
  // above but fail here.
  EXPECT_LT(low, 0.05f);
  EXPECT_GT(high, 0.3f);
}

TEST_F(SequencerTest, ATrainRidesInFromItsOffsetAndOnByAnother) {
  engine::GameObject* g = engine::GameObject::Create("Wagon");
  g->transform()->setPosition({2, 1, 0});
  g->AddComponent<engine::SpriteRenderer>();
  auto* collider = g->AddComponent<engine::BoxCollider2D>();
  auto* train = g->AddComponent<AnimLevelTrain>();
  train->_fromMove = {-10, 0, 0};
  train->_toMove = {10, 0, 0};
  train->_startDelay = 0.3f;
  train->OnLevelStart();
  // The placed position is the goal and _fromMove is added to it: 2 - 10 = -8, at once and before
  // the delay has run.
  EXPECT_FLOAT_EQ(g->transform()->position().x, -8);
  EXPECT_FALSE(collider->enabled());
  host.StepSeconds(0.35);
  EXPECT_TRUE(collider->enabled()) << "enabled as the move begins";
  host.StepSeconds(1.1);
  EXPECT_NEAR(g->transform()->position().x, 2, 1e-3f);
  train->OnLevelEnd();
  host.StepSeconds(1.2);
  // _toMove counts from the resting place: 2 + 10 = 12.
  EXPECT_NEAR(g->transform()->position().x, 12, 1e-3f);

  train->_onStart = false;
  train->OnLevelStart();
  host.StepSeconds(1.5);
  EXPECT_NEAR(g->transform()->position().x, 12, 1e-3f) << "a train with _onStart false ignores the level start";
}

TEST_F(SequencerTest, AnInEntryJumpsToItsEntryStateAndComesBackWhereItWasPlaced) {
  engine::GameObject* g = engine::GameObject::Create("Star");
  g->transform()->setLocalPosition({1, 2, 0});
  g->AddComponent<engine::SpriteRenderer>();
  auto* collider = g->AddComponent<engine::BoxCollider2D>();
  auto* in = g->AddComponent<AnimIn>();
  in->_fromMove = {0, 5, 0};
  in->_fromScale = 0.5f;
  in->_startDelay = 0.5f;
  // No level start is called here; the entry begins by itself with the first frame. The offset is
  // applied at once, 2 + 5 = 7, although the move waits for _startDelay.
  host.Step();
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 7);
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, 0.5f);
  EXPECT_FALSE(collider->enabled());
  // Delay of 0.5, move of 1.0 and a margin that also covers the collider's return.
  host.StepSeconds(0.5 + 1.0 + 0.15);
  EXPECT_NEAR(g->transform()->localPosition().y, 2, 1e-3f);
  EXPECT_NEAR(g->transform()->localScale().x, 1, 1e-3f);
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
