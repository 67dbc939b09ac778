#pragma once
// The generated maze's model: a grid whose cells own their left and bottom walls, carved by a
// randomized backtracker from (0, 0) with a few extra openings for loops, and one exit in the
// outer edge. The last column and the top row are border cells: only their walls facing the
// maze exist, so the playable block is (Width - 1) x (Height - 1).
#include <cstddef>
#include <utility>
#include <vector>

namespace games::tasks::maze {

struct MazeGeneratorCell {
  int X = 0;
  int Y = 0;
  bool WallLeft = true;
  bool WallBottom = true;
  bool Visited = false;
  int DistanceFromStart = 0;
};

struct Maze {
  std::vector<std::vector<MazeGeneratorCell>> cells;  // [x][y]
  int finishX = 0, finishY = 0;                       // the exit cell

  int width() const { return static_cast<int>(cells.size()); }
  int height() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
  const MazeGeneratorCell* At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return nullptr;
    return &cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
  }
  // The playable cells in a straight line from (x, y) with no wall between: to the right, up,
  // then to the left and down, each of the last two starting with the cell itself.
  std::vector<std::pair<int, int>> InLine(int x, int y) const;
};

class MazeGenerator {
 public:
  int Width = 10;
  int Height = 8;

  // A new maze; draws come from the engine's shared random source.
  Maze GenerateMaze();
  void RemoveWallsWithBacktracker(std::vector<std::vector<MazeGeneratorCell>>& cells);
  void RemoveWall(MazeGeneratorCell& a, MazeGeneratorCell& b);
  // Opens the outer wall of the farthest edge cell and returns its position in `x`, `y`.
  void PlaceMazeExit(std::vector<std::vector<MazeGeneratorCell>>& cells, int& x, int& y);
};

}  // namespace games::tasks::maze
