// The generated maze, the collectables maze, the option games and the sea jigsaw played from the
// launcher with scripted taps, drags and a held finger: each to its end, with its statistic in
// the local backend (the two queue games keep none), headless and in a hidden desktop window
// with a picture of every step.
#include <cmath>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/physics/colliders_2d.h"
#include "frameworks/sequencers/game_manager.h"
#include "games/tasks/maze/maze_game_controller.h"
#include "games/tasks/maze/maze_player.h"
#include "games/tasks/maze/maze_spawner.h"
#include "games/tasks/maze/maze_tap_point.h"
#include "games/tasks/maze/player_controls.h"
#include "games/tasks/option_games/option_games_manager.h"
#include "games/tasks/option_games/shake_object.h"
#include "games/tasks/sea_jigsaw/sea_puzzle_manager.h"
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/task_games_road.h"

namespace e2e {
namespace {

// These ids pick the lesson to open. The generated maze and the jigsaw also pass theirs to the
// final check of the posted rows.
constexpr int kGeneratedMazeLessonId = 671;
constexpr int kCollectMazeLessonId = 672;
constexpr int kOptionGamesLessonId = 673;
constexpr int kSeaJigsawLessonId = 674;
// The option games and the jigsaw open from these categories, while both mazes open from
// kLogicCategoryId.
constexpr int kQuestionsCategory = 60;
constexpr int kPuzzlesCategory = 51;

// The base class depends on Road, so its members are not found by plain name. Those named in the
// using lines can be called directly; the others need this-> in front, and template as well when
// they take explicit template arguments.
template <class Road>
class TasksDRoad : public TaskGamesRoad<Road> {
 protected:
  using Road::Frames;
  using Road::Page;
  using Road::PumpUntil;
  using Cell = std::pair<int, int>;

  // The taps from `from` to `to`, each onto a point the bee can reach in a straight line.
  static std::vector<Cell> MazeRoute(Cell from, Cell to) {
    using games::tasks::maze::MazeSpawner;
    // The map is both the visited set and the link back to the cell each one was reached from. The
    // start points to itself, so the search never enters it again.
    std::map<Cell, Cell> prev{{from, from}};
    std::queue<Cell> todo;
    todo.push(from);
    // Breadth-first order gives the route with the fewest taps. The loop stops once the target is
    // discovered, without waiting for its turn in the queue.
    while (!todo.empty() && !prev.count(to)) {
      const Cell c = todo.front();
      todo.pop();
      // emplace fails for a cell already seen, which keeps its earliest link and queues it only
      // once.
      for (const Cell& n : MazeSpawner::maze.InLine(c.first, c.second))
        if (prev.emplace(n, c).second) todo.push(n);
    }
    // An empty path means either no way or that the bee is already on the target, so callers must
    // not ask for the cell they stand in.
    std::vector<Cell> path;
    if (!prev.count(to)) return path;
    // Walks the links back from the target and inserts at the front, leaving the start out. With
    // links (2,3) to (0,3) to (0,0), the path becomes (0,3), (2,3).
    for (Cell c = to; c != from; c = prev.at(c)) path.insert(path.begin(), c);
    return path;
  }

  // The generated maze: a tap on a hidden point first (nothing), then the bee flown to every
  // coin; the door opens and the end marker ends the lesson.
  void PlayGeneratedMazeLesson(int player) {
    using games::tasks::maze::MazeSpawner;
    using games::tasks::maze::MazeTapPoint;
    using games::tasks::maze::PlayerControls;
    // Counted before the lesson opens, so rows the player already had are not taken for this
    // lesson's.
    const size_t before = this->backend->Statistics(player).size();
    auto* spawner = this->template StartTaskLesson<MazeSpawner>(kLogicCategoryId, kGeneratedMazeLessonId, "Generated Maze Lesson");
    ASSERT_NE(spawner, nullptr);
    engine::Ref<PlayerControls> bee(engine::GameObject::FindObjectOfType<PlayerControls>());
    ASSERT_TRUE(bee);
    ASSERT_EQ(MazeSpawner::count, 5);
    // Gives the cell's tap point only while it is visible, and null for an empty cell, a cell
    // without a point or a hidden one. The indices are not checked, so the cell must lie inside
    // the maze.
    auto shown = [](Cell c) {
      auto* cell = MazeSpawner::createdMaze[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)].get();
      return cell && cell->Point && cell->Point->activeInHierarchy() ? cell->Point.get() : nullptr;
    };
    ASSERT_TRUE(PumpUntil([&shown] { return shown({0, 0}) != nullptr; }, 300)) << "no points by the bee";
    Frames(60);  // the camera settles
    Page("maze_start");
    // Floor turns a position into its cell, so (2.5, 3.5) is cell (2,3). A plain cast would round
    // -0.5 up to 0 and place a bee outside the maze in its first column.
    auto beeCell = [&bee] {
      const engine::Vector3 p = bee->transform()->position();
      return Cell{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    };
    // Takes the first cell in column 8, from row 6 down, whose point is not showing. If all of
    // them show, this step is passed over without a failure.
    for (int y = 6; y >= 0; --y)  // a wrong move: a point out of line is not there to tap
      if (auto* c = MazeSpawner::createdMaze[8][static_cast<size_t>(y)].get(); c && !shown({8, y})) {
        // The tap goes to the cell's own object, because there is no visible point to aim at.
        this->TapWorld(c->gameObject());
        Frames(20);
        EXPECT_EQ(beeCell(), (Cell{0, 0}));
        break;
      }
    for (size_t i = 0; i < MazeSpawner::createdCoins.size(); ++i) {
      SCOPED_TRACE("coin " + std::to_string(i + 1));
      auto& coin = MazeSpawner::createdCoins[i];
      ASSERT_TRUE(coin);
      // A coin can be picked up on the way to an earlier one; flying to it again would prove
      // nothing.
      if (coin->caught()) continue;
      const Cell target{static_cast<int>(std::floor(coin->currentCellIndex.x)), static_cast<int>(std::floor(coin->currentCellIndex.y))};
      // Planned afresh from the cell the bee is in now, since each coin leaves it somewhere else.
      const auto route = MazeRoute(beeCell(), target);
      ASSERT_FALSE(route.empty()) << "no way to the coin";
      for (const Cell& step : route) {
        engine::GameObject* point = shown(step);
        ASSERT_NE(point, nullptr) << step.first << "," << step.second;
        this->TapWorld(point);
        // This turns true as soon as the bee crosses into the cell, before it reaches the middle.
        // The extra frames after it let the flight finish before the next tap.
        ASSERT_TRUE(PumpUntil([&beeCell, step] { return beeCell() == step; }, 120));
        Frames(14);
      }
      EXPECT_TRUE(coin->caught());
      // Exactly two, so a leg that takes the count from 1 to 3 leaves no picture.
      if (bee->CatchCoinCount == 2) {
        Frames(10);
        Page("two_coins");
      }
    }
    EXPECT_EQ(bee->CatchCoinCount, 5);
    ASSERT_TRUE(MazeSpawner::exiter);
    // An open door is one whose object is switched off, so active here means still shut.
    EXPECT_FALSE(MazeSpawner::exiter->gameObject()->activeSelf()) << "the door stays shut";
    engine::Ref<MazeTapPoint> marker;
    // The marker is told from the ordinary points by finalCell; if several had it, the last one
    // found would be used.
    for (auto* p : engine::GameObject::FindObjectsOfType<MazeTapPoint>())
      if (p->finalCell) marker = p;
    ASSERT_TRUE(marker) << "no end marker";
    Frames(40);
    Page("door_open");
    this->TapWorld(marker->gameObject());
    this->ExpectFinalSceneAndRows(player, before, kGeneratedMazeLessonId, {6});
  }

  // The queue's closing page once the game has handed over; nothing was posted; back out.
  void ExpectClosingPageAndNoPost(int player, size_t before) {
    auto* queue = frameworks::sequencers::GameManager::GetInstance();
    ASSERT_NE(queue, nullptr);
    // A missing child is not asserted here: the wait below treats null as not shown, runs out
    // after 900 frames and fails with its message.
    engine::GameObject* done = queue->gameObject()->FindChild("Well Done");
    ASSERT_TRUE(PumpUntil([done] { return done && done->activeInHierarchy(); }, 900)) << "the queue did not move on";
    Frames(70);
    Page("well_done");
    this->ExitToTheLauncher();
    Frames(30);
    // Compared only after the return to the launcher and 30 more frames, so a post sent while
    // leaving is counted too.
    EXPECT_EQ(this->backend->Statistics(player).size(), before) << "this game keeps no score";
  }

  // Holds a finger on the world point until the bee is there (bounded), then lifts it.
  bool SteerTo(const engine::Ref<engine::GameObject>& bee, engine::Vector3 to, int maxFrames = 300) {
    // The pointer is placed before the button goes down, so the press starts at the target and not
    // where the last one ended. The point is projected once and does not follow a moving camera.
    engine::InputFeed::SetPointerPosition(kl::test::ScreenPointOf(to));
    engine::InputFeed::SetPointerButton(0, true);
    auto there = [&bee, to] {
      const engine::Vector3 p = bee->transform()->position();
      // Depth is ignored. A bee at (0.1, 0.9) is about 0.141 from (0, 1) and counts as there.
      return std::hypot(p.x - to.x, p.y - to.y) < 0.15f;
    };
    // The result is kept so that the finger is lifted on a timeout as well; a held finger would go
    // on steering the bee in later steps.
    const bool reached = PumpUntil(there, maxFrames);
    engine::InputFeed::SetPointerButton(0, false);
    Frames(2);
    return reached;
  }

  // The collectables maze: a push into a hedge first (the bee stays on its side), then the
  // bee led past the hedges over every honey pot and into the hive.
  void PlayCollectMazeLesson(int player) {
    using games::tasks::maze::MazeGameController;
    using games::tasks::maze::MazePlayer;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kLogicCategoryId, kCollectMazeLessonId, "Collectables Maze Lesson");
    ASSERT_TRUE(PumpUntil([] { return engine::GameObject::FindObjectOfType<MazePlayer>() != nullptr; }, 300)) << "no bee";
    engine::Ref<MazeGameController> game(engine::GameObject::FindObjectOfType<MazeGameController>());
    engine::Ref<engine::GameObject> bee(engine::GameObject::FindObjectOfType<MazePlayer>()->gameObject());
    ASSERT_TRUE(game);
    Frames(30);
    Page("maze");
    // Here a timeout is the expected outcome, so the limit is cut to 120 frames. The x check after
    // it makes sure the bee also stayed on its own side.
    EXPECT_FALSE(SteerTo(bee, {0, -3, 0}, 120)) << "the bee went through the hedge";
    EXPECT_LT(bee->transform()->position().x, -2.f);
    // After the first point, each leg runs along one axis: right along y = 1 to x = 0, down to y =
    // -3, then right to x = 4. A straight line between distant points could meet a hedge.
    const engine::Vector3 route[] = {{-4.5f, 1, 0}, {-4, 1, 0}, {0, 1, 0}, {0, -3, 0}, {4, -3, 0}};
    for (const engine::Vector3& p : route) {
      ASSERT_TRUE(SteerTo(bee, p)) << "the bee did not reach " << p.x << "," << p.y;
      // Comparing the float exactly works because x is the literal 0 from the route. It matches
      // two points, so the picture is taken at either one where the score is 2.
      if (game->score == 2 && p.x == 0) Page("two_pots");
    }
    EXPECT_EQ(game->score, 3);
    EXPECT_EQ(game->ScoreText->text(), "3 / 3");
    ASSERT_TRUE(game->ExitZone->activeInHierarchy()) << "the hive did not come";
    Frames(10);
    Page("hive_open");
    // The result is left unchecked, because the closing page decides whether the hive was really
    // reached.
    SteerTo(bee, game->ExitZone->transform()->position());
    ExpectClosingPageAndNoPost(player, before);
  }

  // The option games: a wrong picture first (it shakes), then the right picture of every
  // question of both games.
  void PlayOptionGamesLesson(int player) {
    using games::tasks::option_games::OptionGamesManager;
    using games::tasks::option_games::ShakeObject;
    const size_t before = this->backend->Statistics(player).size();
    this->OpenLesson(kQuestionsCategory, kOptionGamesLessonId, "Option Games Lesson");
    ASSERT_TRUE(PumpUntil([] { return OptionGamesManager::Instance && OptionGamesManager::Instance->GetCurrentGame(); }, 300));
    engine::Ref<OptionGamesManager> manager = OptionGamesManager::Instance;
    // Looks the question up again on each call, so it follows the manager from question to
    // question. It gives null when there is no manager, game or question, or k is out of range.
    auto picture = [&manager](int k) -> engine::GameObject* {
      auto* game = manager ? manager->GetCurrentGame() : nullptr;
      engine::GameObject* q = game ? game->CurrentQuestionObject() : nullptr;
      return q && k >= 0 && k < static_cast<int>(q->childCount()) ? q->GetChild(static_cast<size_t>(k)) : nullptr;
    };
    // The first picture's collider stands for the whole question: enabled means taps are taken,
    // and after a right answer it is expected to be off.
    auto tappable = [&picture] {
      engine::GameObject* p = picture(0);
      auto* c = p ? p->GetComponent<engine::BoxCollider2D>() : nullptr;
      return c && c->enabled();
    };
    bool wrongTried = false;
    for (int game = 0; game < 2; ++game)
      for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE("game " + std::to_string(game) + " question " + std::to_string(question));
        ASSERT_TRUE(PumpUntil(tappable, 300)) << "the pictures never took taps";
        ASSERT_EQ(manager->_currentGamePosition, game);
        // Read before any tap, because a right tap can move the manager on to the next question.
        const int right = manager->GetCorrectAnswerOfCurrentQuestion();
        Frames(10);
        Page("game" + std::to_string(game) + "_question" + std::to_string(question));
        if (!wrongTried) {
          wrongTried = true;
          // Picks an index that always differs from the right one: 1 when the right one is 0,
          // otherwise 0.
          engine::Ref<engine::GameObject> wrong(picture(right == 0 ? 1 : 0));
          this->TapWorld(wrong.get());
          ASSERT_NE(wrong->GetComponent<ShakeObject>(), nullptr) << "the wrong picture did not shake";
          Frames(8);
          Page("wrong_picture");
          // The shake component is present only while the picture shakes, so its removal marks the
          // end, after which taps must work again.
          ASSERT_TRUE(PumpUntil([&wrong] { return wrong && wrong->GetComponent<ShakeObject>() == nullptr; }, 120));
          ASSERT_TRUE(tappable());
        }
        // The question goes with its game, so it is held by a checked handle.
        engine::Ref<engine::GameObject> shown(picture(0)->parent());
        this->TapWorld(picture(right));
        EXPECT_FALSE(tappable()) << "the right tap was not taken";
        // The last question has no successor to wait for; the closing page check takes over.
        if (game == 1 && question == 1) break;
        // Any of three signs means the question is over: its object is gone, it is switched off,
        // or the manager has moved to another game.
        ASSERT_TRUE(PumpUntil([&] { return !shown || !shown->activeSelf() || manager->_currentGamePosition != game; }, 300));
      }
    ExpectClosingPageAndNoPost(player, before);
  }

  // The sea jigsaw: a piece dropped on another's place first (it glides home), then every piece
  // onto its own place.
  void PlaySeaJigsawLesson(int player) {
    using games::tasks::sea_jigsaw::PuzzleCellController;
    using games::tasks::sea_jigsaw::SeaPuzzleManager;
    const size_t before = this->backend->Statistics(player).size();
    auto* manager = this->template StartTaskLesson<SeaPuzzleManager>(kPuzzlesCategory, kSeaJigsawLessonId, "Sea Jigsaw Lesson");
    ASSERT_NE(manager, nullptr);
    engine::Ref<SeaPuzzleManager> live(manager);
    ASSERT_EQ(live->cells.size(), 4u);
    Frames(30);
    Page("pieces");
    // Piece i belongs at child i of the holder, so the order of both lists must match.
    auto place = [&live](size_t i) { return live->correctPosHolder->GetChild(i)->position(); };
    auto drag = [this](PuzzleCellController* piece, engine::Vector3 to) {
      this->Drag(kl::test::ScreenPointOfWorld(piece->gameObject()), kl::test::ScreenPointOf(to));
    };
    PuzzleCellController* first = live->cells[0].get();
    // Copied before the drag, to compare with once the piece has glided back.
    const engine::Vector3 home = first->startPos;
    // Place 1 belongs to the second piece, so this drop must be refused.
    drag(first, place(1));
    Frames(90);
    EXPECT_FALSE(first->inCorrectPos);
    EXPECT_NEAR(first->transform()->position().x, home.x, 1e-3f) << "glides back to where it started";
    for (size_t i = 0; i < live->cells.size(); ++i) {
      drag(live->cells[i].get(), place(i));
      // The last piece completes the puzzle and the lesson may start to close, so its state is not
      // read; the final scene check covers it. With four pieces, the picture at i = 1 shows half
      // of them placed.
      if (i + 1 == live->cells.size()) break;
      Frames(60);
      EXPECT_TRUE(live->cells[i]->inCorrectPos) << i;
      if (i == 1) Page("half_done");
    }
    this->ExpectFinalSceneAndRows(player, before, kSeaJigsawLessonId, {1});
  }
};

using TasksD = TasksDRoad<RoadFixture>;
using DesktopTasksD = TasksDRoad<DesktopRoad>;

TEST_F(TasksD, GeneratedMazeLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("generated_maze_kid");
  ASSERT_GT(player, 0);
  PlayGeneratedMazeLesson(player);
}

TEST_F(DesktopTasksD, GeneratedMazeLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_generated_maze_kid");
  ASSERT_GT(player, 0);
  PlayGeneratedMazeLesson(player);
}

// Success here means the queue's closing page and an unchanged row count, not a final scene with a
// posted row.
TEST_F(TasksD, CollectMazeLessonPlayedToTheQueuesEnd) {
  const int player = this->ReturningPlayerToTheLauncher("collect_maze_kid");
  ASSERT_GT(player, 0);
  PlayCollectMazeLesson(player);
}

TEST_F(DesktopTasksD, CollectMazeLessonPlayedToTheQueuesEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_collect_maze_kid");
  ASSERT_GT(player, 0);
  PlayCollectMazeLesson(player);
}

TEST_F(TasksD, OptionGamesLessonPlayedToTheQueuesEnd) {
  const int player = this->ReturningPlayerToTheLauncher("option_games_kid");
  ASSERT_GT(player, 0);
  PlayOptionGamesLesson(player);
}

// One wrong tap is made in the whole run, at the first question; the other three are answered
// right at once.
TEST_F(DesktopTasksD, OptionGamesLessonPlayedToTheQueuesEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_option_games_kid");
  ASSERT_GT(player, 0);
  PlayOptionGamesLesson(player);
}

TEST_F(TasksD, SeaJigsawLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("sea_jigsaw_kid");
  ASSERT_GT(player, 0);
  PlaySeaJigsawLesson(player);
}

TEST_F(DesktopTasksD, SeaJigsawLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_sea_jigsaw_kid");
  ASSERT_GT(player, 0);
  PlaySeaJigsawLesson(player);
}

}  // namespace
}  // namespace e2e
