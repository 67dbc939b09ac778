/*
 * Carves a maze on a grid and finds the cells in open line from a given one. GenerateMaze starts
 * with closed walls, clears those the border does not need, carves the passages and then opens one
 * outer wall; the later steps rely on the Width and Height it has clamped. A wall belongs to the
 * cell on its right or above it, so a passage right or up is tested on the neighbour, and one left
 * or down on the cell itself.
 */
#include "games/tasks/maze/maze_generator.h"

#include <algorithm>

#include "engine/core/random.h"

namespace games::tasks::maze {

std::vector<std::pair<int, int>> Maze::InLine(int x, int y) const {
  std::vector<std::pair<int, int>> out;
  // The last playable indices, 8 and 6 on a 10 x 8 grid, end each run at the block's edge, so an
  // opened exit wall never leads it onto a border cell.
  const int lastX = width() - 2, lastY = height() - 2;
  if (!At(x, y) || lastX < 0 || lastY < 0) return out;
  for (int i = x + 1; i <= lastX && !At(i, y)->WallLeft; ++i) out.emplace_back(i, y);
  for (int j = y + 1; j <= lastY && !At(x, j)->WallBottom; ++j) out.emplace_back(x, j);
  for (int i = std::min(x, lastX); i >= 0; --i) {
    out.emplace_back(i, y);
    if (At(i, y)->WallLeft) break;
  }
  for (int j = std::min(y, lastY); j >= 0; --j) {
    out.emplace_back(x, j);
    if (At(x, j)->WallBottom) break;
  }
  return out;
}

Maze MazeGenerator::GenerateMaze() {
  // Fewer than 2 x 2 leaves no playable block.
  Width = std::max(Width, 2);
  Height = std::max(Height, 2);
  Maze maze;
  maze.cells.assign(static_cast<size_t>(Width), std::vector<MazeGeneratorCell>(static_cast<size_t>(Height)));
  for (int x = 0; x < Width; ++x)
    for (int y = 0; y < Height; ++y) {
      MazeGeneratorCell& c = maze.cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
      c.X = x;
      c.Y = y;
    }
  for (int x = 0; x < Width; ++x) maze.cells[static_cast<size_t>(x)][static_cast<size_t>(Height - 1)].WallLeft = false;
  for (int y = 0; y < Height; ++y) maze.cells[static_cast<size_t>(Width - 1)][static_cast<size_t>(y)].WallBottom = false;
  RemoveWallsWithBacktracker(maze.cells);
  PlaceMazeExit(maze.cells, maze.finishX, maze.finishY);
  return maze;
}

void MazeGenerator::RemoveWallsWithBacktracker(std::vector<std::vector<MazeGeneratorCell>>& cells) {
  auto at = [&cells](int x, int y) -> MazeGeneratorCell& { return cells[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
  MazeGeneratorCell* current = &at(0, 0);
  current->Visited = true;
  current->DistanceFromStart = 0;
  std::vector<MazeGeneratorCell*> stack;
  // Each step carves a cell or backs up one, so this bound is never reached on a sound grid.
  const int bound = 4 * Width * Height + 4;
  for (int step = 0; step < bound; ++step) {
    std::vector<MazeGeneratorCell*> unvisited;
    const int x = current->X, y = current->Y;
    if (x > 0 && !at(x - 1, y).Visited) unvisited.push_back(&at(x - 1, y));
    if (y > 0 && !at(x, y - 1).Visited) unvisited.push_back(&at(x, y - 1));
    if (x < Width - 2 && !at(x + 1, y).Visited) unvisited.push_back(&at(x + 1, y));
    if (y < Height - 2 && !at(x, y + 1).Visited) unvisited.push_back(&at(x, y + 1));
    if (unvisited.empty()) {
      if (stack.empty()) break;
      // The top of the stack is the cell just carved, so the first step back stays on that cell
      // and the next one reaches its predecessor.
      current = stack.back();
      stack.pop_back();
    } else {
      MazeGeneratorCell* chosen = unvisited[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unvisited.size())))];
      RemoveWall(*current, *chosen);
      chosen->Visited = true;
      stack.push_back(chosen);
      chosen->DistanceFromStart += 10;
      current = chosen;
    }
    // Ends the walk once the first carved cell is popped. The block without its corner and that
    // one neighbour is still connected, so the rest has been reached by then.
    if (stack.empty()) break;
  }
}

void MazeGenerator::RemoveWall(MazeGeneratorCell& a, MazeGeneratorCell& b) {
  auto inner = [this](const MazeGeneratorCell& c) { return c.X != 0 && c.X != Width - 1 && c.Y != 0 && c.Y != Height - 1; };
  // Only cells off the outer edge qualify, so an extra opening joins two playable cells and never
  // pierces the outer wall.
  if (engine::Random::Range(0, 3) == 0 && inner(a) && inner(b)) {
    if (engine::Random::Range(0, 8) == 0) a.WallBottom = false;
    if (engine::Random::Range(0, 8) == 0) b.WallBottom = false;
    if (engine::Random::Range(0, 7) == 0) a.WallLeft = false;
    if (engine::Random::Range(0, 7) == 0) b.WallLeft = false;
  }
  if (a.X == b.X) {
    (a.Y > b.Y ? a : b).WallBottom = false;
  } else {
    (a.X > b.X ? a : b).WallLeft = false;
  }
}

void MazeGenerator::PlaceMazeExit(std::vector<std::vector<MazeGeneratorCell>>& cells, int& fx, int& fy) {
  auto at = [&cells](int x, int y) -> MazeGeneratorCell& { return cells[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
  MazeGeneratorCell* furthest = &at(Width - 2, 0);
  auto look = [&furthest](MazeGeneratorCell& c) {
    if (c.DistanceFromStart > furthest->DistanceFromStart) furthest = &c;
  };
  for (int x = 0; x < Width; ++x) {
    look(at(x, Height - 2));
    look(at(x, 0));
  }
  for (int y = 0; y < Height; ++y) {
    look(at(Width - 2, y));
    look(at(0, y));
  }
  // A cell at x 0 or y 0 owns its outer wall; on the right or top edge the border cell beyond owns
  // it, so (8, 3) on a 10 x 8 grid opens the left wall of (9, 3). A corner takes the first case
  // that fits.
  if (furthest->X == 0) furthest->WallLeft = false;
  else if (furthest->Y == 0) furthest->WallBottom = false;
  else if (furthest->X == Width - 2) at(furthest->X + 1, furthest->Y).WallLeft = false;
  else if (furthest->Y == Height - 2) at(furthest->X, furthest->Y + 1).WallBottom = false;
  fx = furthest->X;
  fy = furthest->Y;
}

}  // namespace games::tasks::maze
