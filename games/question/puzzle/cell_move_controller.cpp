/*
 * Each frame moves the held piece's whole group by the pointer's travel since the last frame, and
 * on release clears the hold and hands the piece to the puzzle's join. CellRaycast must have set
 * CellInMove to 2 first.
 */
#include "games/question/puzzle/cell_move_controller.h"

#include "engine/input/input.h"
#include "games/question/puzzle/puzzle.h"
#include "games/question/question.h"

namespace games::question::puzzle {

KL_REGISTER(CellMoveController)

Puzzle* CellMoveController::puzzle() const {
  Question* q = question.get();
  return q ? &q->puzzle : nullptr;
}

Cell* CellMoveController::CurrentCell() const {
  Puzzle* game = puzzle();
  return game ? game->Piece(cellIndex) : nullptr;
}

void CellMoveController::Awake() { spriteRenderer_ = GetComponent<engine::SpriteRenderer>(); }

void CellMoveController::Update() {
  Puzzle* game = puzzle();
  Cell* cell = CurrentCell();
  if (!game || !cell || !game->canMove || cell->CellInMove != 2) return;
  // A release missed by a frame still ends the drag.
  if (engine::Input::GetMouseButtonUp(0) || !engine::Input::GetMouseButton(0)) {
    cell->CellInMove = 0;
    game->StartConnect(cell);
    // Steps the counter so the next raised group draws above this one: 10 now, 11 next.
    ++game->lastSortingOrder;
    return;
  }
  game->MoveCells(this, previousMousePosition);
  previousMousePosition = engine::Input::mousePosition();
}

}  // namespace games::question::puzzle
