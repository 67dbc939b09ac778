// The collectables maze on its own scene: the bee steered by a held pointer is stopped by the
// hedges, takes each honey pot once, and the hive, shown only after the last pot, hands over to
// the game queue; and the controller's counting on objects made in code.
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_feed.h"
#include "frameworks/sequencers/game_manager.h"
#include "games/tasks/maze/maze_game_controller.h"
#include "games/tasks/maze/maze_player.h"
#include "tests/games/scene/scene_game_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::maze::MazeGameController;
using games::tasks::maze::MazePlayer;

class CollectMaze : public scene_test::SceneGameFixture {
 protected:
  void Open() {
    OpenScene("Collectables Maze Lesson");
    ASSERT_TRUE(kl::test::PumpUntil(host, [] { return engine::GameObject::FindObjectOfType<MazePlayer>() != nullptr; }, 60));
    game = engine::GameObject::FindObjectOfType<MazeGameController>();
    ASSERT_NE(game, nullptr);
    bee = engine::GameObject::FindObjectOfType<MazePlayer>()->gameObject();
    host.Step();
  }
  engine::Vector3 Bee() const { return bee->transform()->position(); }
  // Holds the pointer on `to` until the bee is there or `seconds` pass, then lets go.
  void SteerTo(engine::Vector3 to, double seconds = 4) {
    engine::InputFeed::SetPointerPosition(kl::test::ScreenPointOf(to));
    engine::InputFeed::SetPointerButton(0, true);
    for (double t = 0; t < seconds && std::hypot(Bee().x - to.x, Bee().y - to.y) > 0.1f; t += 1.0 / 30) host.StepSeconds(1.0 / 30);
    engine::InputFeed::SetPointerButton(0, false);
    host.Step();
  }
  bool NearBee(engine::Vector3 p, float d = 0.15f) const { return std::hypot(Bee().x - p.x, Bee().y - p.y) < d; }

  engine::Ref<MazeGameController> game;
  engine::Ref<engine::GameObject> bee;
};

TEST_F(CollectMaze, HedgesStopTheBeeAndEachPotCountsOnceBeforeTheHiveHandsOver) {
  Open();
  EXPECT_EQ(game->maxScore, 3);
  EXPECT_EQ(game->ScoreText->text(), "0 / 3");
  ASSERT_FALSE(game->ExitZone->activeSelf()) << "the hive waits for the honey";

  // The hedge at x = -2 stands between the bee and the middle of the bottom row.
  SteerTo({0, -3, 0}, 3);
  EXPECT_LT(Bee().x, -2.f) << "the bee went through a hedge";
  EXPECT_EQ(game->score, 0);

  const engine::Vector3 route[] = {{-4.5f, 1, 0}, {-4, 1, 0}, {0, 1, 0}, {0, -3, 0}, {4, -3, 0}};
  for (const engine::Vector3& p : route) {
    SteerTo(p);
    ASSERT_TRUE(NearBee(p)) << "the bee did not reach " << p.x << "," << p.y;
    if (p.x == 0 && p.y == 1) {
      EXPECT_EQ(game->score, 1);
      EXPECT_EQ(game->ScoreText->text(), "1 / 3");
      SteerTo({-4, 1, 0});  // back over the taken pot's place
      EXPECT_EQ(game->score, 1) << "a pot counted twice";
      SteerTo(p);
    }
  }
  EXPECT_EQ(game->score, 3);
  EXPECT_EQ(game->ScoreText->text(), "3 / 3");
  EXPECT_EQ(game->CollectablesParentObject->childCount(), 0u) << "taken pots are gone";
  EXPECT_TRUE(game->ExitZone->activeSelf()) << "the last pot shows the hive";
  engine::GameObject* done = frameworks::sequencers::GameManager::GetInstance()->gameObject()->FindChild("Well Done");
  ASSERT_NE(done, nullptr);
  EXPECT_FALSE(done->activeSelf());

  SteerTo(game->ExitZone->transform()->position());
  EXPECT_TRUE(done->activeSelf()) << "the queue did not move on";
  EXPECT_FALSE(game->gameObject()->activeSelf());
  EXPECT_FALSE(game->UIElements->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 0) << "this game keeps no score";
}

TEST_F(CollectMaze, CountingOnItsOwnObjects) {
  struct Case {
    int pots;            // -1: no collectables parent
    int editorMax;
    int incrementsToExit;  // -1: never shown within five
  };
  const Case cases[] = {{2, 0, 2}, {-1, 3, 3}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pots);
    engine::GameObject* root = Make("Maze", nullptr, {}, false);
    auto* controller = root->AddComponent<MazeGameController>();
    controller->maxScore = c.editorMax;
    if (c.pots >= 0) {
      engine::GameObject* pots = Make("Pots", root);
      for (int i = 0; i < c.pots; ++i) Make("Pot", pots);
      controller->CollectablesParentObject = pots;
    }
    engine::GameObject* exit = Make("Exit", root);
    controller->ExitZone = exit;
    root->SetActive(true);
    host.Step();
    EXPECT_FALSE(exit->activeSelf());
    int shownAt = -1;
    for (int i = 1; i <= 5 && shownAt < 0; ++i) {
      controller->IncrementScore();
      if (exit->activeSelf()) shownAt = i;
    }
    EXPECT_EQ(shownAt, c.incrementsToExit);
    {
      engine::LogCapture log;
      controller->TaskCompleted();  // no game queue here
      EXPECT_TRUE(log.ContainsSubstring("no game queue"));
    }
    engine::Destroy(root);
    host.Step();
  }
}

}  // namespace
}  // namespace tasks_test
