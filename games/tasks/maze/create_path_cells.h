#pragma once
// Lays out the path maze's cells while the maze is being made: rows of copies of a cell template,
// the path component on each, their sorting order, or all of them removed. Nothing at play time.
#include <vector>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace games::tasks::maze {

class CreatePathCells : public engine::Behaviour {
  KL_COMPONENT(CreatePathCells, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Transform>> cells;
  engine::Ref<engine::Transform> cellPrefab;
  int line = 0;
  int column = 0;
  float radius = 0;
  float margin = 0;
  engine::Vector2 startPos{};

  // `line` rows of `column` copies from startPos, one step (radius + margin) apart; the first
  // cell of a row stands one step right of startPos.
  void CreateCells();
  void AddComponentOnCell();
  // Every child's sprite drawn at sorting order 2.
  void TmpFunc();
  void DestroyCells();

  static void Reflect(engine::Reflector<CreatePathCells>& r);
};

}  // namespace games::tasks::maze
