/*
 * Checks on each update whether a new press of the main button falls on its card and, if the game
 * allows a turn, has the game constructor run RotateCell for it.
 */
#include "games/question/card_match/cell_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/question/card_match/card_match.h"
#include "games/question/game_constructor.h"
#include "games/question/question.h"

namespace games::question::card_match {

KL_REGISTER(CellController)

CardMatch* CellController::mainScript() const {
  Question* q = question.get();
  return q ? &q->cardMatch : nullptr;
}

void CellController::Update() {
  CardMatch* game = mainScript();
  if (!game || !engine::Input::GetMouseButtonDown(0) || !game->CanTurn(currentCell)) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  const Cell& c = game->_cacheCells[static_cast<size_t>(currentCell)];
  // Strict comparison: a card 2 wide centered at 1 takes presses between 0 and 2, but not on the
  // edges themselves.
  if (std::abs(p.x - c.cellPos.x) < c.cellSize.x / 2 && std::abs(p.y - c.cellPos.y) < c.cellSize.y / 2) {
    const int index = currentCell;
    if (game->_gameConstructor) game->_gameConstructor->Run([game, index] { return game->RotateCell(index); });
  }
}

}  // namespace games::question::card_match
