#pragma once
// Lays objects out in lines and columns from the grid's own position, keeps them as a matrix,
// paints them with one sprite and shows a number from 1 to 9 as a dice pattern.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace frameworks::utility {

class Grid2d : public engine::Behaviour {
  KL_COMPONENT(Grid2d, engine::Behaviour)

 public:
  float cellWidth = 1;
  float cellHeight = -1;  // negative: lines go downwards
  int lines = 0;
  int columns = 0;
  std::vector<engine::Ref<engine::GameObject>> Items;  // row-major
  std::vector<std::vector<engine::Ref<engine::GameObject>>> Matrix;  // [lines][columns], from SetupMatrix
  engine::Ref<engine::Sprite> sprite;

  void SetGrid();
  void SetupMatrix();
  void SetGridAndSetupMatrix();
  void SetAllSprites(engine::Sprite* s);
  void SetAllSprites();
  // 1 to 9 show the dice pattern (cells shown before stay shown); any other value hides every cell.
  void SetDigitToGrid(int digit);

  static void Reflect(engine::Reflector<Grid2d>& r);

 private:
  void Place(int i, int j, engine::GameObject* item) const;
};

// Builds one row of cells centred on itself by cloning its first child, then hides that child.
class GridConstructor : public engine::Behaviour {
  KL_COMPONENT(GridConstructor, engine::Behaviour)

 public:
  void ConstructGrid(float cellSize, int cellCount);
  static void Reflect(engine::Reflector<GridConstructor>&) {}
};

}  // namespace frameworks::utility
