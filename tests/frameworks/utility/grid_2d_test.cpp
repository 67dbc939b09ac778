// Grid placement, the matrix and the dice digits; the constructed row of cells.
#include "frameworks/utility/grid_2d.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/headless_host.h"

using frameworks::utility::Grid2d;
using frameworks::utility::GridConstructor;

namespace {

// Each test builds its own grid on the fixture's host. The matrix is filled only when a test asks
// for it, so Pattern needs a set-up grid of 3 by 3 before it is called.
class GridTest : public ::testing::Test {
 protected:
  engine::HeadlessHost host{""};

  Grid2d* MakeGrid(int lines, int columns, int items, engine::Vector3 at = {10, 20, 3}) {
    engine::GameObject* g = engine::GameObject::Create("Grid");
    g->transform()->setPosition(at);
    auto* grid = g->AddComponent<Grid2d>();
    grid->lines = lines;
    grid->columns = columns;
    grid->cellWidth = 2;
    // The negative height puts each next line below the one before.
    grid->cellHeight = -3;
    for (int i = 0; i < items; ++i) {
      engine::GameObject* item = engine::GameObject::Create("Item " + std::to_string(i));
      // A position far from any cell, with its own z, so an item that was not moved can be told
      // from one that was.
      item->transform()->setPosition({-100, -100, 7});
      grid->Items.emplace_back(item);
    }
    return grid;
  }
  // The shown cells of a 3 by 3 matrix, line by line.
  static std::string Pattern(Grid2d* grid) {
    std::string s;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) s += grid->Matrix[i][j]->activeSelf() ? '#' : '.';
      if (i < 2) s += '/';
    }
    return s;
  }
};

TEST_F(GridTest, ItemsGoLineByLineFromTheGridsPosition) {
  Grid2d* grid = MakeGrid(2, 3, 5);
  grid->SetGridAndSetupMatrix();
  const engine::Vector3 want[] = {{10, 20, 3}, {12, 20, 3}, {14, 20, 3}, {10, 17, 3}, {12, 17, 3}};
  for (int k = 0; k < 5; ++k) {
    const engine::Vector3 p = grid->Items[k]->transform()->position();
    EXPECT_EQ(p.x, want[k].x) << k;
    EXPECT_EQ(p.y, want[k].y) << k;
    EXPECT_EQ(p.z, want[k].z) << k;
  }
  ASSERT_EQ(grid->Matrix.size(), 2u);
  EXPECT_EQ(grid->Matrix[1][1], grid->Items[4]);
  EXPECT_FALSE(grid->Matrix[1][2]) << "the cell after the last item stays empty";

  Grid2d* none = MakeGrid(0, 3, 2);
  none->SetGrid();
  EXPECT_EQ(none->Items[0]->transform()->position().x, -100) << "no lines: nothing moves";
}

TEST_F(GridTest, DigitsShowTheirDicePatternAndOtherValuesClearIt) {
  Grid2d* grid = MakeGrid(3, 3, 9);
  grid->SetupMatrix();
  for (auto& item : grid->Items) item->SetActive(false);
  const std::pair<int, const char*> cases[] = {
      {1, ".../.#./..."}, {2, ".../#.#/..."}, {3, ".../###/..."}, {4, "#.#/.../#.#"}, {5, ".#./###/.#."},
      {6, "###/.../###"}, {7, "###/###/.#."}, {8, "###/###/#.#"}, {9, "###/###/###"},
  };
  for (auto [digit, pattern] : cases) {
    // Zero clears the cells first. Without it the cells lit by the previous digit would stay and
    // mix into the next pattern.
    grid->SetDigitToGrid(0);
    EXPECT_EQ(Pattern(grid), ".../.../...");
    grid->SetDigitToGrid(digit);
    EXPECT_EQ(Pattern(grid), pattern) << digit;
  }
  grid->SetDigitToGrid(2);
  EXPECT_EQ(Pattern(grid), "###/###/###") << "a digit only shows cells";
  // Values above 9 clear the grid just as 0 does.
  grid->SetDigitToGrid(10);
  EXPECT_EQ(Pattern(grid), ".../.../...");
}

TEST_F(GridTest, TheConstructedRowIsCentredAndASecondRowIsHiddenLikeItsTemplate) {
  engine::GameObject* row = engine::GameObject::Create("Row");
  row->transform()->setPosition({5, 1, 0});
  auto* constructor = row->AddComponent<GridConstructor>();
  engine::GameObject* cell = engine::GameObject::Create("Cell");
  cell->SetParent(row, false);
  // The template stays as child 0 and is hidden, and the four new cells follow it, which makes 5
  // children.
  constructor->ConstructGrid(1, 4);
  ASSERT_EQ(row->childCount(), 5u);
  EXPECT_FALSE(cell->activeSelf());
  // Cells lie 1 apart and centred on the row's x of 5: the first is at 5 - 1.5 = 3.5 and the last
  // at 5 + 1.5 = 6.5.
  const float xs[] = {3.5f, 4.5f, 5.5f, 6.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(row->GetChild(i + 1)->transform()->position().x, xs[i]);
    EXPECT_FLOAT_EQ(row->GetChild(i + 1)->transform()->position().y, 1);
    EXPECT_TRUE(row->GetChild(i + 1)->activeSelf());
  }
  // The first call left the template inactive, and the new cells come out in the same state. The
  // earlier four are not removed, so the new ones are children 5 and 6.
  constructor->ConstructGrid(1, 2);
  ASSERT_EQ(row->childCount(), 7u);
  EXPECT_FALSE(row->GetChild(5)->activeSelf());
  EXPECT_FALSE(row->GetChild(6)->activeSelf());
}

}  // namespace
