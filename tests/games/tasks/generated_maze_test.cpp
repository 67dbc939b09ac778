// The generated maze: the generator's invariants over many seeds (one opening in the outer edge,
// every cell reachable), coins on distinct cells, and the lesson on its own template played with
// scripted taps: straight-line points, coins caught once, the door opened by the last coin and
// the end marker posting the lesson.
#include <map>
#include <queue>
#include <set>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "games/tasks/maze/follow.h"
#include "games/tasks/maze/maze_generator.h"
#include "games/tasks/maze/maze_spawner.h"
#include "games/tasks/maze/maze_tap_point.h"
#include "games/tasks/maze/player_controls.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::maze::Coin;
using games::tasks::maze::Maze;
using games::tasks::maze::MazeGenerator;
using games::tasks::maze::MazeSpawner;
using games::tasks::maze::MazeTapPoint;
using games::tasks::maze::PlayerControls;
using Cells = std::set<std::pair<int, int>>;

// Cells reachable from (0, 0) inside the 9 x 7 block through open walls.
Cells Reachable(const Maze& m) {
  Cells seen{{0, 0}};
  std::queue<std::pair<int, int>> todo;
  todo.push({0, 0});
  auto go = [&](int x, int y) {
    if (x < 0 || y < 0 || x > 8 || y > 6 || !seen.insert({x, y}).second) return;
    todo.push({x, y});
  };
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop();
    if (!m.At(x, y)->WallLeft) go(x - 1, y);
    if (!m.At(x, y)->WallBottom) go(x, y - 1);
    if (!m.At(x + 1, y)->WallLeft) go(x + 1, y);
    if (!m.At(x, y + 1)->WallBottom) go(x, y + 1);
  }
  return seen;
}

TEST(MazeGenerator, EveryCellIsReachableAndTheOnlyOpeningIsUnderCell80) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::InitState(seed);
    MazeGenerator g;
    const Maze m = g.GenerateMaze();
    ASSERT_EQ(m.width(), 10);
    ASSERT_EQ(m.height(), 8);
    EXPECT_EQ(m.finishX, 8);
    EXPECT_EQ(m.finishY, 0);
    for (int y = 0; y < 7; ++y) {
      EXPECT_TRUE(m.At(0, y)->WallLeft) << "left edge " << y;
      EXPECT_TRUE(m.At(9, y)->WallLeft) << "right edge " << y;
    }
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(m.At(x, 0)->WallBottom, x != 8) << "bottom edge " << x;
      EXPECT_TRUE(m.At(x, 7)->WallBottom) << "top edge " << x;
    }
    EXPECT_FALSE(m.At(3, 7)->WallLeft) << "the top row has no walls of its own between its cells";
    EXPECT_FALSE(m.At(9, 3)->WallBottom);
    ASSERT_EQ(Reachable(m).size(), 63u);
  }
}

TEST(MazeGenerator, TheSameSeedGivesTheSameMaze) {
  auto walls = [](uint64_t seed) {
    engine::Random::InitState(seed);
    const Maze m = MazeGenerator{}.GenerateMaze();
    std::vector<bool> w;
    for (const auto& column : m.cells)
      for (const auto& c : column) {
        w.push_back(c.WallLeft);
        w.push_back(c.WallBottom);
      }
    return w;
  };
  EXPECT_EQ(walls(7), walls(7));
  EXPECT_NE(walls(7), walls(8));
}

class GeneratedMaze : public TaskFixture {
 protected:
  void Build(int coins = 5) {
    auto* tmpl = engine::Resources::Load<engine::GameObject>("Tasks/GeneratedMaze/Generated Maze Task");
    ASSERT_NE(tmpl, nullptr);
    root = engine::Instantiate(tmpl);
    finalScene = Make("Final Scene", nullptr, {}, false);
    auto* task = root->GetComponent<frameworks::tasks::TaskParent>();
    task->fadeGame = true;
    task->finalScene = finalScene->transform();
    spawner = root->GetComponentInChildren<MazeSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    spawner->maxCount = coins;
    root->SetActive(true);
    bee = root->GetComponentInChildren<PlayerControls>();
    ASSERT_NE(bee, nullptr);
    Seconds(0.6);
  }
  // Cells whose tap point is shown.
  static Cells Shown() {
    Cells out;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 8; ++y)
        if (auto* c = MazeSpawner::createdMaze[x][y].get(); c && c->Point && c->Point->activeSelf()) out.insert({x, y});
    return out;
  }
  // What the straight-line rule shows from (x, y), walked on the model.
  static Cells Expected(int x, int y) {
    const Maze& m = MazeSpawner::maze;
    Cells out;
    for (int i = x + 1; i <= 8 && !m.At(i, y)->WallLeft; ++i) out.insert({i, y});
    for (int j = y + 1; j <= 6 && !m.At(x, j)->WallBottom; ++j) out.insert({x, j});
    for (int i = x; i >= 0; --i) {
      out.insert({i, y});
      if (m.At(i, y)->WallLeft) break;
    }
    for (int j = y; j >= 0; --j) {
      out.insert({x, j});
      if (m.At(x, j)->WallBottom) break;
    }
    return out;
  }
  void TapPoint(int x, int y) {
    auto* c = MazeSpawner::createdMaze[x][y].get();
    ASSERT_TRUE(c && c->Point && c->Point->activeSelf()) << x << "," << y << " not shown";
    Tap(c->Point.get());
    Seconds(0.5);
  }
  // A path of shown points from the bee's cell to (tx, ty), found on the model.
  std::vector<std::pair<int, int>> Route(std::pair<int, int> from, std::pair<int, int> to) {
    std::map<std::pair<int, int>, std::pair<int, int>> prev{{from, from}};
    std::queue<std::pair<int, int>> todo;
    todo.push(from);
    while (!todo.empty()) {
      auto c = todo.front();
      todo.pop();
      if (c == to) break;
      for (const auto& n : Expected(c.first, c.second))
        if (prev.emplace(n, c).second) todo.push(n);
    }
    std::vector<std::pair<int, int>> path;
    for (auto c = to; c != from; c = prev.at(c)) path.insert(path.begin(), c);
    return path;
  }
  std::pair<int, int> BeeCell() const {
    const engine::Vector3 p = bee->transform()->position();
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* finalScene = nullptr;
  MazeSpawner* spawner = nullptr;
  PlayerControls* bee = nullptr;
};

TEST_F(GeneratedMaze, CoinsLieOnDistinctCellsAboveTheBottomRowAndAFullMazeEndsItsPlacement) {
  for (int coins : {5, 54, 80}) {
    SCOPED_TRACE(coins);
    engine::LogCapture log;
    Build(coins);
    ASSERT_EQ(MazeSpawner::count, std::min(coins, 54));
    std::set<std::pair<int, int>> cells;
    for (const auto& c : MazeSpawner::createdCoins) {
      const engine::Vector3 p = c->transform()->position();
      const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
      EXPECT_NEAR(p.x - x, 0.5f, 1e-4f);
      EXPECT_GE(y, 1);
      EXPECT_LE(y, 6);
      EXPECT_LE(x, 8);
      cells.insert({x, y});
    }
    EXPECT_EQ(cells.size(), MazeSpawner::createdCoins.size()) << "two coins on one cell";
    EXPECT_EQ(log.ContainsSubstring("clamped"), coins > 54);
    engine::Destroy(root);
    Seconds(0.1);
    EXPECT_EQ(MazeSpawner::count, 0) << "the torn-down maze forgets its coins";
  }
}

TEST_F(GeneratedMaze, TheCameraSettlesNearTheMazesMiddle) {
  auto* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto* f = camera->gameObject()->AddComponent<games::tasks::maze::follow>();
  f->setEnabled(false);
  Build();
  EXPECT_TRUE(f->enabled()) << "the spawner wakes the follow";
  Seconds(3);
  const engine::Vector3 at = camera->transform()->position();
  // Mostly the middle, pulled a little towards the bee in the corner.
  EXPECT_NEAR(at.x, 4.5f, 0.6f);
  EXPECT_NEAR(at.y, 3.5f, 0.6f);
  EXPECT_LT(at.x, 4.5f);
}

TEST_F(GeneratedMaze, HidingTheSpawnerTearsTheMazeDownAndShowingItBuildsAFreshOne) {
  Build();
  engine::Ref<engine::GameObject> oldCell(MazeSpawner::createdMaze[4][4]->gameObject());
  engine::Ref<Coin> oldCoin(MazeSpawner::createdCoins[0].get());
  spawner->gameObject()->SetActive(false);
  Seconds(0.1);
  EXPECT_EQ(MazeSpawner::count, 0);
  EXPECT_TRUE(MazeSpawner::createdCoins.empty());
  EXPECT_TRUE(MazeSpawner::createdMaze.empty());
  EXPECT_FALSE(MazeSpawner::exiter);
  EXPECT_FALSE(oldCell) << "the old cells stay behind";
  EXPECT_FALSE(oldCoin);
  spawner->gameObject()->SetActive(true);
  Seconds(0.1);
  EXPECT_EQ(MazeSpawner::count, 5);
  ASSERT_EQ(MazeSpawner::createdMaze.size(), 10u);
  EXPECT_EQ(spawner->gameObject()->childCount(), 10u * 8u + 5u + 1u) << "cells, coins and the door, once";
  EXPECT_TRUE(MazeSpawner::exiter);
  EXPECT_EQ(Reachable(MazeSpawner::maze).size(), 63u);
}

TEST_F(GeneratedMaze, TapsFlyTheBeeCatchCoinsOnceAndTheEndMarkerPosts) {
  SignIn("generated_maze_kid");
  Build();
  ASSERT_NE(MazeSpawner::exiter, nullptr);
  EXPECT_NEAR(MazeSpawner::exiter->transform()->position().x, 8.5f, 1e-4f);
  EXPECT_EQ(BeeCell(), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(Shown(), Expected(0, 0));

  // Tapping the bee's own point keeps it there.
  TapPoint(0, 0);
  EXPECT_EQ(BeeCell(), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(bee->CatchCoinCount, 0);

  // A tap elsewhere than a shown point does nothing.
  TapAtWorld({20, 20, 0});
  Seconds(0.3);
  EXPECT_EQ(BeeCell(), (std::pair<int, int>{0, 0}));

  for (size_t i = 0; i < MazeSpawner::createdCoins.size(); ++i) {
    const engine::Vector3 c = MazeSpawner::createdCoins[i]->currentCellIndex;
    const std::pair<int, int> cell{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y))};
    if (MazeSpawner::createdCoins[i]->caught()) continue;  // caught on the way to an earlier one
    const int before = bee->CatchCoinCount;
    for (const auto& step : Route(BeeCell(), cell)) {
      TapPoint(step.first, step.second);
      ASSERT_EQ(BeeCell(), step);
      EXPECT_EQ(Shown(), Expected(step.first, step.second));
    }
    EXPECT_TRUE(MazeSpawner::createdCoins[i]->caught());
    EXPECT_GT(bee->CatchCoinCount, before);
    // Flying back onto the cell never catches it again.
    const int after = bee->CatchCoinCount;
    TapPoint(cell.first, cell.second);
    EXPECT_EQ(bee->CatchCoinCount, after);
  }
  EXPECT_EQ(bee->CatchCoinCount, 5);
  EXPECT_EQ(bee->texter->text(), "5/5");
  EXPECT_EQ(LessonStatistic::Score, 5) << "each coin scores at the collector";
  EXPECT_FALSE(MazeSpawner::exiter->gameObject()->activeSelf()) << "the last coin opens the door";
  MazeTapPoint* marker = nullptr;
  for (auto* p : root->GetComponentsInChildren<MazeTapPoint>())
    if (p->finalCell) marker = p;
  ASSERT_NE(marker, nullptr) << "no end marker";
  EXPECT_NEAR(marker->transform()->position().y, MazeSpawner::exiter->transform()->position().y - 0.5f, 1e-4f);
  EXPECT_TRUE(backend->Statistics(playerId).empty());
  Tap(marker->gameObject());  // wherever the bee is
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 6);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(2);
  EXPECT_TRUE(finalScene->activeSelf());
}

}  // namespace
}  // namespace tasks_test
