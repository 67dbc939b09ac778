// Picture sudoku: the board check as a table of boards, and the lesson's boards played with
// scripted drags: a wrong full board waits, a placed piece is lifted off by a tap, the right one
// completes the board, which then takes no more moves until the next board shows.
#include "engine/core/transform.h"
#include "games/scene/sudoku/cell.h"
#include "games/scene/sudoku/sudoku_game_controller.h"
#include "tests/games/scene/scene_fixture.h"

namespace scene_test {
namespace {

using games::scene::sudoku::Cell;
using games::scene::sudoku::CellTypeEnum;
using games::scene::sudoku::Level;
using games::scene::sudoku::SudokuGameController;

Level Board(const std::vector<std::vector<int>>& kinds) {
  Level level;
  for (const auto& row : kinds) {
    games::scene::sudoku::Row r;
    for (int k : row) r.cells.push_back({static_cast<CellTypeEnum>(k), {}, -1});
    level.rows.push_back(r);
  }
  return level;
}

TEST(SudokuCheck, RowsThenColumnsThenBlocks) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> kinds;
    bool rows, columns, blocks;
  } cases[] = {
      {"solved", {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}}, true, true, true},
      {"an empty square", {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 0, 3}, {4, 3, 2, 1}}, false, true, false},
      {"a row repeats", {{1, 1, 3, 4}, {3, 4, 1, 2}, {2, 2, 4, 3}, {4, 3, 2, 1}}, false, true, false},
      {"a column repeats", {{1, 2, 3, 4}, {1, 2, 3, 4}, {2, 1, 4, 3}, {4, 3, 2, 1}}, true, false, false},
      {"only the blocks repeat", {{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Level level = Board(c.kinds);
    EXPECT_EQ(level.CheckHorizontal(), c.rows);
    EXPECT_EQ(level.CheckVertical(), c.columns);
    EXPECT_EQ(level.CheckGroup(), c.blocks);
    EXPECT_EQ(level.CheckTaskComplete(), c.rows && c.columns && c.blocks);
  }
}

class Sudoku : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Open("Sudoku Lesson");
    game = SudokuGameController::Instance.get();
    ASSERT_NE(game, nullptr);
  }
  engine::GameObject* LevelObject(int k) { return game->levels[static_cast<size_t>(k)].levelParentObject.get(); }
  Cell* Square(int k, int row, int column) {
    for (Cell* c : LevelObject(k)->GetComponentsInChildren<Cell>(true))
      if (c->ID == row * 4 + column) return c;
    return nullptr;
  }
  // A loose piece of the kind in the supply of board k.
  Cell* Supply(int k, int kind) {
    for (Cell* c : LevelObject(k)->GetComponentsInChildren<Cell>(true))
      if (c->ID == -1 && static_cast<int>(c->Type) == kind && !c->toDestroy) return c;
    return nullptr;
  }
  void Drop(int k, int kind, int row, int column) {
    Cell* piece = Supply(k, kind);
    ASSERT_NE(piece, nullptr) << "no piece of kind " << kind;
    // Slowly enough that a physics step sees the piece over its square before the release.
    DragWorld(piece->transform()->position(), Square(k, row, column)->transform()->position(), 24);
    Seconds(0.3);
  }
  int Kind(int k, int row, int column) {
    return static_cast<int>(game->levels[static_cast<size_t>(k)].rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)].type);
  }

  SudokuGameController* game = nullptr;
};

TEST_F(Sudoku, WrongFullBoardWaitsAndTheRightPieceCompletesItOnce) {
  ASSERT_EQ(game->levels.size(), 2u);
  EXPECT_TRUE(LevelObject(0)->activeSelf());
  EXPECT_FALSE(LevelObject(1)->activeSelf()) << "later boards wait hidden";
  Level& level = game->levels[0];
  EXPECT_EQ(level.moves, 4);
  Drop(0, 2, 0, 1);
  EXPECT_EQ(Kind(0, 0, 1), 2);
  EXPECT_EQ(level.moves, 3);
  EXPECT_NE(Supply(0, 2), nullptr) << "a new piece takes the placed one's place in the supply";
  Drop(0, 1, 1, 2);
  Drop(0, 2, 2, 0);
  Drop(0, 3, 3, 3);  // the board is full, but column and block repeat a picture
  EXPECT_EQ(level.moves, 0);
  Seconds(3);
  EXPECT_EQ(game->currentLevel, 0) << "a wrong full board waits";
  EXPECT_FALSE(level.locked);

  // A tap on the wrong piece lifts it off and frees its square.
  Cell* wrong = nullptr;
  for (Cell* c : LevelObject(0)->GetComponentsInChildren<Cell>())
    if (c->toDestroy && c->Type == CellTypeEnum::Type_3) wrong = c;
  ASSERT_NE(wrong, nullptr);
  Tap(wrong->gameObject());
  Seconds(0.1);
  EXPECT_EQ(Kind(0, 3, 3), 0);
  EXPECT_EQ(level.moves, 1);

  Drop(0, 1, 3, 3);
  EXPECT_TRUE(level.locked) << "the solved board takes no more moves";
  // Lifting a piece during the celebration changes nothing and completes nothing twice.
  Cell* placed = nullptr;
  for (Cell* c : LevelObject(0)->GetComponentsInChildren<Cell>())
    if (c->toDestroy) placed = c;
  ASSERT_NE(placed, nullptr);
  engine::Ref<Cell> keep(placed);
  Tap(placed->gameObject());
  Seconds(0.1);
  EXPECT_TRUE(keep) << "a piece on a solved board stays";
  EXPECT_EQ(level.moves, 0);
  Seconds(2.2);  // the particles' duration
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_FALSE(LevelObject(0)->activeSelf());
  EXPECT_TRUE(LevelObject(1)->activeSelf());
  EXPECT_FALSE(game->CheckTaskComplete());

  // The second board, then the end.
  const int blanks[][3] = {{2, 0, 0}, {3, 0, 3}, {3, 1, 1}, {3, 2, 2}, {3, 3, 0}, {2, 3, 3}};
  for (const auto& b : blanks) Drop(1, b[0], b[1], b[2]);
  Seconds(2.5);
  EXPECT_TRUE(game->CheckTaskComplete());
  EXPECT_TRUE(game->finishedObjects->activeSelf());
}

}  // namespace
}  // namespace scene_test
