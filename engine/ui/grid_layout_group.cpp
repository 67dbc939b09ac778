/*
 * Sizes and places children in equal cells. Grid turns a child count and a rect size into columns
 * and rows; PreferredSize uses it to report the room wanted, and Arrange uses it to position each
 * child. Arrange works in three steps: find the shape, align the block of used cells inside the
 * padding, then give each child its cell.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/content/serialize.h"

#include <cmath>

namespace engine {

KL_REGISTER(GridLayoutGroup)

void GridLayoutGroup::Reflect(Reflector<GridLayoutGroup>& r) {
  r.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::Grid(size_t count, Vector2 size, int& cols, int& rows) const {
  // An empty group counts as one child, so neither dimension comes out as zero.
  int n = std::max(1, int(count));
  int fixed = std::max(1, constraintCount);
  auto fit = [&](int axis) {
    float inner = size[axis] - float(axis == 0 ? padding.horizontal() : padding.vertical());
    float step = cellSize[axis] + spacing[axis];
    // n cells have n - 1 gaps, so one spacing is added before dividing: inner 320, cell 100 and
    // spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding error from losing a cell that just
    // fits.
    return step > 0 ? std::max(1, int(std::floor((inner + spacing[axis] + 0.001f) / step))) : 1;
  };
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = fixed;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    cols = (n + rows - 1) / rows;
  } else if (startAxis == GridAxis::Horizontal) {
    cols = std::min(n, fit(0));
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::min(n, fit(1));
    cols = (n + rows - 1) / rows;
  }
}

float GridLayoutGroup::PreferredSize(int axis) const {
  auto kids = LayoutChildren();
  RectTransform* self = rect();
  int cols = 1, rows = 1;
  Vector2 size = self ? self->rect().size() : Vector2(0, 0);
  if (constraint == GridConstraint::Flexible && axis == (startAxis == GridAxis::Horizontal ? 0 : 1)) {
    // Without a constraint the preferred shape is square-ish.
    int n = std::max(1, int(kids.size()));
    // 10 children give 4, the square root rounded up.
    int k = int(std::ceil(std::sqrt(float(n))));
    (axis == 0 ? cols : rows) = k;
  } else {
    // An unconstrained group gets its other dimension from the rect's present size, so with a
    // horizontal start axis the width must be settled before the height is asked for.
    Grid(kids.size(), size, cols, rows);
  }
  int cells = axis == 0 ? cols : rows;
  return LayoutGroup::PreferredSize(axis) + float(cells) * cellSize[axis] + float(cells - 1) * spacing[axis];
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = rect();
  if (!self) return;
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  Vector2 size = self->rect().size();
  int cols, rows;
  Grid(kids.size(), size, cols, rows);
  // With 5 fixed columns and 3 children only 3 columns are filled, so alignment and mirroring work
  // on 3 and leave no empty cells at the side.
  int usedCols = startAxis == GridAxis::Horizontal ? std::min(cols, int(kids.size())) : cols;
  int usedRows = startAxis == GridAxis::Vertical ? std::min(rows, int(kids.size())) : rows;
  Vector2 block{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
                float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
  Vector2 start{float(padding.left) + (size.x - float(padding.horizontal()) - block.x) * AlignmentFraction(0),
                float(padding.top) + (size.y - float(padding.vertical()) - block.y) * AlignmentFraction(1)};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (size_t i = 0; i < kids.size(); ++i) {
    int col, row;
    if (startAxis == GridAxis::Horizontal) {
      col = int(i) % cols;
      row = int(i) / cols;
    } else {
      row = int(i) % rows;
      col = int(i) / rows;
    }
    // Mirrors within the used columns, so with 3 of them column 0 becomes 2 while the fill order
    // stays the same.
    if (fromRight) col = usedCols - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    SetChildAlongAxis(kids[i], 0, start.x + float(col) * (cellSize.x + spacing.x), cellSize.x, true);
    SetChildAlongAxis(kids[i], 1, start.y + float(row) * (cellSize.y + spacing.y), cellSize.y, true);
  }
}

}  // namespace engine
