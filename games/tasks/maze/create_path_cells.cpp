/*
 * Builds a grid of template copies under its own object and edits or removes them in bulk.
 * CreateCells comes first, because the other operations walk whatever direct children exist and do
 * nothing on an empty parent. They go by the children, not by the cells list.
 */
#include "games/tasks/maze/create_path_cells.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "games/tasks/maze/path_point_controller.h"

namespace games::tasks::maze {

KL_REGISTER(CreatePathCells)

void CreatePathCells::CreateCells() {
  if (!cellPrefab) {
    engine::Log::Error("CreatePathCells: " + gameObject()->name() + " has no cell template");
    return;
  }
  const float step = radius + margin;
  engine::Vector2 at = startPos;
  for (int i = 0; i < line; ++i) {
    // The inner loop moved x to the row's end, so each row starts over.
    at.x = startPos.x;
    for (int j = 0; j < column; ++j) {
      at.x += step;
      // Copies are added row by row, the order in which MazeGameManager numbers the children of
      // its cell holder. A second call adds another grid on top of the first.
      engine::GameObject* copy = engine::Instantiate(cellPrefab->gameObject(), gameObject(), false);
      copy->transform()->setLocalPosition({at.x, at.y, 0});
      cells.emplace_back(copy->transform());
    }
    at.y += step;
  }
}

void CreatePathCells::AddComponentOnCell() {
  engine::Transform* self = transform();
  for (size_t i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->AddComponent<PathPointController>();
}

void CreatePathCells::TmpFunc() {
  engine::Transform* self = transform();
  // Children without a sprite renderer are skipped.
  for (size_t i = 0; i < self->childCount(); ++i)
    if (auto* sprite = self->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 2;
}

void CreatePathCells::DestroyCells() {
  // The loop ends only because DestroyImmediate lowers the child count at once; a deferred destroy
  // would keep it spinning on the same last child.
  engine::Transform* self = transform();
  while (self->childCount() > 0) engine::DestroyImmediate(self->GetChild(self->childCount() - 1)->gameObject());
}

void CreatePathCells::Reflect(engine::Reflector<CreatePathCells>& r) {
  r.Field("cells", &CreatePathCells::cells)
      .Field("cellPrefab", &CreatePathCells::cellPrefab)
      .Field("line", &CreatePathCells::line)
      .Field("column", &CreatePathCells::column)
      .Field("radius", &CreatePathCells::radius)
      .Field("margin", &CreatePathCells::margin)
      .Field("startPos", &CreatePathCells::startPos);
  r.Method("CreateCells", &CreatePathCells::CreateCells)
      .Method("AddComponentOnCell", &CreatePathCells::AddComponentOnCell)
      .Method("TmpFunc", &CreatePathCells::TmpFunc)
      .Method("DestroyCells", &CreatePathCells::DestroyCells);
}

}  // namespace games::tasks::maze
