// The path maze on the lesson's own template with scripted taps: straight runs revealed from the
// bee's cell, taps that fly it there, coins taken one per landing, the exit opened by the fifth
// coin and the lesson posted on the final cell.
#include <set>

#include "engine/content/instantiate.h"
#include "engine/content/resources.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/maze/create_path_cells.h"
#include "games/tasks/maze/maze_game_manager.h"
#include "task_fixture.h"

namespace tasks_test {
namespace {

using games::tasks::maze::MazeGameManager;
using games::tasks::maze::PathPointController;
using Cells = std::set<std::pair<int, int>>;

// Loads the maze task from its template, plays it with taps and simulated seconds, and reads the
// manager's state to see what each landing did. Build has to run first, because it fills root,
// finalScene and maze, which the other helpers use unchecked. FlyTo chains a tap, the flight and a
// check of the current cell, so a route is a list of landings, while Shown gives the cells open to
// a tap at that moment. The last test leaves the template out and runs the cell-laying component
// on an object of its own.
class PathMaze : public TaskFixture {
 protected:
  // The edit callback runs before the root is activated and before the half second of simulated
  // time, so a test can move coins ahead of the first landing. The manager is looked up with
  // inactive objects included, since the root has not been switched on yet.
  void Build(const std::function<void(MazeGameManager*)>& edit = nullptr) {
    auto* tmpl = engine::Resources::Load<engine::GameObject>("Tasks/Maze/Maze Task");
    ASSERT_NE(tmpl, nullptr);
    root = engine::Instantiate(tmpl);
    finalScene = Make("Final Scene", nullptr, {}, false);
    auto* task = root->GetComponent<frameworks::tasks::TaskParent>();
    task->fadeGame = true;
    task->finalScene = finalScene->transform();
    maze = root->GetComponentInChildren<MazeGameManager>(true);
    ASSERT_NE(maze, nullptr);
    if (edit) edit(maze);
    root->SetActive(true);
    Seconds(0.5);
  }
  // A cell counts as shown when it exists, its object is active and canMove is set. Positions
  // without a cell are skipped, and pairs are (line, column).
  Cells Shown() const {
    Cells out;
    for (int l = 0; l < maze->lineNumber; ++l)
      for (int c = 0; c < maze->columnNumber; ++c)
        if (PathPointController* p = maze->CellAt(l, c); p && p->gameObject()->activeSelf() && p->canMove) out.insert({l, c});
    return out;
  }
  void TapCell(int l, int c) {
    PathPointController* p = maze->CellAt(l, c);
    ASSERT_NE(p, nullptr);
    Tap(p->gameObject());
  }
  // The 1.5 seconds must outlast the flight, since the next tap of a route is made from the cell
  // the bee has reached.
  void FlyTo(int l, int c) {
    TapCell(l, c);
    Seconds(1.5);
    ASSERT_EQ(maze->currentCell.get(), maze->CellAt(l, c)) << l << "," << c;
  }
  engine::Vector3 BeeAt() const { return maze->bee->position(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* finalScene = nullptr;
  MazeGameManager* maze = nullptr;
};

TEST_F(PathMaze, StraightRunsAreRevealedAndOnlyTheyTakeATap) {
  Build();
  EXPECT_EQ(MazeGameManager::Instance.get(), maze);
  EXPECT_EQ(Shown(), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
  EXPECT_EQ(maze->pathPointControllers.size(), 5u);

  const engine::Vector3 start = BeeAt();
  TapCell(0, 0);  // the bee's own cell
  Seconds(0.3);
  EXPECT_EQ(BeeAt(), start);
  EXPECT_FALSE(maze->inTask);

  TapCell(0, 2);
  EXPECT_TRUE(maze->inTask);
  EXPECT_TRUE(Shown().empty()) << "every cell is put away for the flight";
  EXPECT_FALSE(maze->startArrow->gameObject()->activeSelf()) << "the first tap hides the start arrow";
  Seconds(0.05);
  TapCell(0, 4);  // hidden now, and a flight is on: nothing
  Seconds(1.5);
  // Landing on (0, 2) and not (0, 4) shows that the second tap neither redirected the flight nor
  // queued another.
  EXPECT_EQ(maze->currentCell.get(), maze->CellAt(0, 2));
  EXPECT_NEAR(BeeAt().x, maze->CellAt(0, 2)->transform()->position().x, 1e-4f);
  // Up from (0, 2) the run stops at the first cell off the path, though (4, 2) is on it.
  EXPECT_EQ(Shown(), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 2}}));
  EXPECT_GT(maze->bee->localScale().x, 0) << "a flight to the right keeps the bee facing right";
  EXPECT_EQ(maze->coinCounter, 0);
}

TEST_F(PathMaze, FiveCoinsOpenTheExitAndTheFinalCellPostsAndEnds) {
  SignIn("maze_kid");
  Build();
  const std::pair<int, int> route[] = {{0, 4}, {2, 4}, {2, 1}, {4, 1}};
  for (size_t i = 0; i < std::size(route); ++i) {
    FlyTo(route[i].first, route[i].second);
    EXPECT_EQ(maze->coinCounter, static_cast<int>(i + 1));
    const engine::Vector3 taken = maze->coins[i]->position();
    // A taken coin moves into a row with a step of 1 / 1.5, about 0.667. The first lands at 0.667
    // - 1.667 = -1, the second at -0.333, the fourth at 1, all at height 4.075.
    EXPECT_NEAR(taken.x, static_cast<float>(i + 1) / 1.5f - 1.6666666f, 1e-4f);
    EXPECT_NEAR(taken.y, 4.075f, 1e-4f);
  }
  EXPECT_EQ(Shown().count({4, 6}), 0u) << "the final cell waits for the fifth coin";
  EXPECT_FALSE(maze->finalArrow->gameObject()->activeSelf());
  EXPECT_EQ(LessonStatistic::Score, 0);
  // The fifth coin lies at (4, 5), right beside the final cell, so this one landing both opens the
  // exit and has it in reach.
  FlyTo(4, 5);
  EXPECT_EQ(maze->coinCounter, 5);
  EXPECT_TRUE(maze->finalArrow->gameObject()->activeSelf());
  EXPECT_TRUE(Shown().count({4, 6})) << "in line with the bee, the exit is revealed at once";
  // The fifth coin opens the exit but posts nothing; the row appears only after the flight to (4,
  // 6).
  EXPECT_TRUE(backend->Statistics(playerId).empty());
  TapCell(4, 6);
  Seconds(1.5);
  EXPECT_NEAR(BeeAt().x, maze->CellAt(4, 6)->transform()->position().x, 1e-4f);
  const auto rows = Rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 1);
  EXPECT_TRUE(rows[0].isRight);
  Seconds(2);
  EXPECT_TRUE(finalScene->activeSelf()) << "the final scene of the task above the maze";
}

TEST_F(PathMaze, OneCoinPerLandingAndFewerThanFiveNeverOpenTheExit) {
  Build([](MazeGameManager* m) {
    // The second coin lies with the first; the fifth is off the path.
    m->coins[1]->setPosition(m->coins[0]->position());
    // Far outside the maze no landing can reach this coin, so the count can get to four at the
    // most.
    m->coins[4]->setPosition({-20, 0, 0});
  });
  FlyTo(0, 4);
  EXPECT_EQ(maze->coinCounter, 1);
  // A taken coin would have moved up to the row at 4.075; this one still has the height of its
  // cell.
  EXPECT_NEAR(maze->coins[1]->position().y, maze->CellAt(0, 4)->transform()->position().y, 1e-3f) << "still there";
  // Coins are taken on landing, so the bee has to leave (0, 4) and come back before the second
  // coin there can count.
  FlyTo(0, 3);
  FlyTo(0, 4);
  EXPECT_EQ(maze->coinCounter, 2) << "the next landing takes the second";
  // Of these four stops just (2, 1) and (4, 1) still hold a coin, which brings the count from 2 to
  // 4. The stop at (4, 5) is in line with the exit, so a missing (4, 6) there means it is closed
  // and not merely out of view.
  for (const auto& cell : std::vector<std::pair<int, int>>{{2, 4}, {2, 1}, {4, 1}, {4, 5}}) FlyTo(cell.first, cell.second);
  EXPECT_EQ(maze->coinCounter, 4);
  EXPECT_FALSE(maze->finalArrow->gameObject()->activeSelf());
  EXPECT_EQ(Shown().count({4, 6}), 0u);
  EXPECT_FALSE(finalScene->activeSelf());
}

TEST_F(PathMaze, TheAuthoringButtonsLayRowsOfCellsAndRemoveThem) {
  engine::GameObject* holder = Make("Cells");
  auto* maker = holder->AddComponent<games::tasks::maze::CreatePathCells>();
  maker->CreateCells();  // no template: logged, nothing made
  EXPECT_EQ(holder->childCount(), 0u);
  // The odd position, with a z of 9, shows that a made cell takes its place from the grid and not
  // from the template.
  engine::GameObject* cell = Make("Cell", nullptr, {9, 9, 9});
  cell->AddComponent<engine::SpriteRenderer>()->sortingOrder = 7;
  maker->cellPrefab = cell->transform();
  maker->line = 2;
  maker->column = 3;
  maker->radius = 0.6f;
  maker->margin = 0.9f;
  maker->startPos = {-6, -3};
  maker->CreateCells();
  ASSERT_EQ(holder->childCount(), 6u);
  ASSERT_EQ(maker->cells.size(), 6u);
  const engine::Vector3 expected[] = {{-4.5f, -3, 0}, {-3, -3, 0}, {-1.5f, -3, 0}, {-4.5f, -1.5f, 0}, {-3, -1.5f, 0}, {-1.5f, -1.5f, 0}};
  for (size_t i = 0; i < 6; ++i) {
    const engine::Vector3 p = holder->GetChild(i)->transform()->localPosition();
    EXPECT_NEAR(p.x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-5f) << i;
    EXPECT_EQ(p.z, 0.f) << i;
  }
  maker->AddComponentOnCell();
  maker->TmpFunc();
  // After both calls each cell has a controller and sorting order 2, although the template it was
  // made from had 7.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NE(holder->GetChild(i)->GetComponent<PathPointController>(), nullptr) << i;
    EXPECT_EQ(holder->GetChild(i)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2) << i;
  }
  maker->DestroyCells();
  // No simulated time passes between the call and this count, so a removal put off to the end of
  // the frame would fail here.
  EXPECT_EQ(holder->childCount(), 0u) << "removed at once";
}

}  // namespace
}  // namespace tasks_test
