#pragma once
// The board template's component: where its rows are built.
#include "engine/core/component.h"

namespace games::scene::sudoku {

class Board : public engine::Behaviour {
  KL_COMPONENT(Board, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> cellsParent;

  static void Reflect(engine::Reflector<Board>& r);
};

}  // namespace games::scene::sudoku
