/*
 * Treats a flat item list as row-major cells, for placing objects in the world and for filling a
 * matrix of references. The digit display switches cells of that matrix on or off, so the matrix
 * has to be set up before a digit is shown. A separate component clones a template child into one
 * centred row.
 */
#include "frameworks/utility/grid_2d.h"

#include <algorithm>
#include <utility>

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace frameworks::utility {

KL_REGISTER(Grid2d)
KL_REGISTER(GridConstructor)

void Grid2d::Place(int i, int j, engine::GameObject* item) const {
  const engine::Vector3 p = transform()->position();
  item->transform()->setPosition(engine::Vector3{p.x + cellWidth * static_cast<float>(j), p.y + cellHeight * static_cast<float>(i), p.z});
}

void Grid2d::SetGrid() {
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < columns; ++j) {
      const size_t k = static_cast<size_t>(i) * static_cast<size_t>(columns) + static_cast<size_t>(j);
      // k grows steadily through both loops, so the first index past the end means the remaining
      // cells have no item either.
      if (k >= Items.size()) return;
      if (engine::GameObject* item = Items[k].get()) Place(i, j, item);
    }
}

void Grid2d::SetupMatrix() {
  // Negative counts are raised to 0 before the cast, which would otherwise turn them into huge
  // sizes. The matrix gets its full shape even when Items is short; the cells left over hold null
  // references.
  Matrix.assign(static_cast<size_t>(std::max(lines, 0)), std::vector<engine::Ref<engine::GameObject>>(static_cast<size_t>(std::max(columns, 0))));
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < columns; ++j) {
      const size_t k = static_cast<size_t>(i) * static_cast<size_t>(columns) + static_cast<size_t>(j);
      if (k >= Items.size()) return;
      Matrix[i][j] = Items[k];
    }
}

void Grid2d::SetGridAndSetupMatrix() {
  SetGrid();
  SetupMatrix();
}

void Grid2d::SetAllSprites(engine::Sprite* s) {
  for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>()) r->sprite = s;
}

void Grid2d::SetAllSprites() {
  if (sprite) SetAllSprites(sprite.get());
}

void Grid2d::SetDigitToGrid(int digit) {
  if (Matrix.size() < 3 || Matrix[0].size() < 3 || Matrix[1].size() < 3 || Matrix[2].size() < 3) {
    engine::Log::Error("Grid2d: a digit needs a matrix of at least 3 by 3");
    return;
  }
  using Cells = std::vector<std::pair<int, int>>;
  static const Cells kLine0{{0, 0}, {0, 1}, {0, 2}}, kLine1{{1, 0}, {1, 1}, {1, 2}}, kLine2{{2, 0}, {2, 1}, {2, 2}};
  auto join = [](std::initializer_list<Cells> parts) {
    Cells out;
    for (const Cells& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  Cells shown;
  switch (digit) {
    case 1: shown = {{1, 1}}; break;
    case 2: shown = {{1, 0}, {1, 2}}; break;
    case 3: shown = kLine1; break;
    case 4: shown = {{0, 0}, {0, 2}, {2, 0}, {2, 2}}; break;
    case 5: shown = join({kLine1, {{0, 1}, {2, 1}}}); break;
    case 6: shown = join({kLine0, kLine2}); break;
    case 7: shown = join({kLine0, kLine1, {{2, 1}}}); break;
    case 8: shown = join({kLine0, kLine1, {{2, 0}, {2, 2}}}); break;
    case 9: shown = join({kLine0, kLine1, kLine2}); break;
    default:
      for (auto& line : Matrix)
        for (auto& cell : line)
          if (cell) cell->SetActive(false);
      return;
  }
  // Cells are switched on here and none off. To go from 9 to 2, pass 0 first, or all nine cells
  // remain visible.
  for (auto [i, j] : shown)
    if (Matrix[i][j]) Matrix[i][j]->SetActive(true);
}

void GridConstructor::ConstructGrid(float cellSize, int cellCount) {
  engine::GameObject* self = gameObject();
  if (self->childCount() == 0) {
    engine::Log::Error("GridConstructor: \"" + name() + "\" has no cell template child");
    return;
  }
  engine::GameObject* cell = self->GetChild(0);
  const engine::Vector3 p = transform()->position();
  for (int i = 0; i < cellCount; ++i) {
    engine::GameObject* copy = engine::Instantiate(cell, self, true);
    // Measures from the middle of the row: four cells of size 2 land at -3, -1, 1 and 3, and a
    // single cell lands at 0.
    const float dx = (static_cast<float>(i) - static_cast<float>(cellCount - 1) / 2.0f) * cellSize;
    copy->transform()->setPosition(engine::Vector3{p.x + dx, p.y, p.z});
  }
  // Hidden after the loop, so the copies are made before this call changes the template's active
  // state.
  cell->SetActive(false);
}

void Grid2d::Reflect(engine::Reflector<Grid2d>& r) {
  r.Field("cellWidth", &Grid2d::cellWidth)
      .Field("cellHeight", &Grid2d::cellHeight)
      .Field("lines", &Grid2d::lines)
      .Field("columns", &Grid2d::columns)
      .Field("Items", &Grid2d::Items)
      .Field("sprite", &Grid2d::sprite)
      .Method("SetGrid", &Grid2d::SetGrid)
      .Method("SetupMatrix", &Grid2d::SetupMatrix)
      .Method("SetGridAndSetupMatrix", &Grid2d::SetGridAndSetupMatrix)
      .Method("SetDigitToGrid", &Grid2d::SetDigitToGrid);
}

}  // namespace frameworks::utility
