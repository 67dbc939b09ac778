/*
 * Binds a cell's walls and tap point by child position, so reordering the template's children
 * changes which object plays which part.
 */
#include "games/tasks/maze/maze_cell.h"

#include "engine/core/log.h"

namespace games::tasks::maze {

KL_REGISTER(MazeCell)
KL_REGISTER(Door)

void MazeCell::Awake() {
  engine::GameObject* self = gameObject();
  if (self->childCount() < 3) engine::Log::Error("MazeCell: " + self->name() + " needs a left wall, a bottom wall and a point");
  // A short template still binds what it has: two children give both walls and a null Point.
  WallLeft = self->childCount() > 0 ? self->GetChild(0) : nullptr;
  WallBottom = self->childCount() > 1 ? self->GetChild(1) : nullptr;
  Point = self->childCount() > 2 ? self->GetChild(2) : nullptr;
}

}  // namespace games::tasks::maze
