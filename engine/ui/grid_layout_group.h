/*
 * Declares the settings that decide how children fill a grid and the layout overrides that apply
 * them. PreferredSize and Arrange both rely on the private Grid for the shape, except that an
 * unconstrained group prefers a near-square shape along its start axis.
 */
#pragma once
// Places children in equal cells, row by row or column by column.
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
KL_UI_ENUM_NAMES(GridCorner, {GridCorner::UpperLeft, "UpperLeft"}, {GridCorner::UpperRight, "UpperRight"},
                 {GridCorner::LowerLeft, "LowerLeft"}, {GridCorner::LowerRight, "LowerRight"})
enum class GridAxis { Horizontal = 0, Vertical = 1 };
KL_UI_ENUM_NAMES(GridAxis, {GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"})
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
KL_UI_ENUM_NAMES(GridConstraint, {GridConstraint::Flexible, "Flexible"},
                 {GridConstraint::FixedColumnCount, "FixedColumnCount"}, {GridConstraint::FixedRowCount, "FixedRowCount"})

class GridLayoutGroup : public LayoutGroup {
  KL_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  // Where the first child goes; other corners mirror the column index, the row index or both.
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  // Read only under a fixed column or row constraint, where values below 1 count as 1.
  int constraintCount = 2;

  float PreferredSize(int axis) const override;
  void Arrange() override;

  static void Reflect(Reflector<GridLayoutGroup>& r);

 private:
  // Columns and rows for `count` children in a rect of `size`.
  void Grid(size_t count, Vector2 size, int& cols, int& rows) const;
};

}  // namespace engine
