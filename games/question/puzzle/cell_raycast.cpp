/*
 * On a press, finds the piece with the highest sorting order near the pointer, marks it held and
 * raises its group. From then on that piece's CellMoveController does the dragging, so this code
 * acts only in the frame of the press.
 */
#include "games/question/puzzle/cell_raycast.h"

#include <array>

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "games/question/game_constructor.h"
#include "games/question/puzzle/cell_move_controller.h"
#include "games/question/puzzle/puzzle.h"
#include "games/question/question.h"

namespace games::question::puzzle {

KL_REGISTER(CellRaycast)

Puzzle* CellRaycast::puzzle() const {
  Question* q = question.get();
  return q ? &q->puzzle : nullptr;
}

void CellRaycast::Awake() { mainCamera = engine::Camera::main(); }

void CellRaycast::Update() {
  Puzzle* game = puzzle();
  if (!game || !game->canMove || !engine::Input::GetMouseButtonDown(0)) return;
  if (game->gameConstructor && !game->gameConstructor->TakesAnswers()) return;  // the next question is on its way
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (!mainCamera) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const engine::Vector3 world = mainCamera->ScreenToWorldPoint({mouse.x, mouse.y, 5});
  std::array<engine::Collider2D*, 30> hits{};
  const int n = engine::Physics2D::OverlapCircleNonAlloc({world.x, world.y}, 0.1f, hits);
  CellMoveController* best = nullptr;
  int bestOrder = 0;
  for (int i = 0; i < n; ++i) {
    auto* mover = hits[static_cast<size_t>(i)]->GetComponent<CellMoveController>();
    if (!mover || !mover->spriteRenderer()) continue;
    const int order = mover->spriteRenderer()->sortingOrder;
    // Strictly greater, so among equal orders the first hit wins. Pieces of one raised group share
    // an order, and picking either moves the same group.
    if (!best || order > bestOrder) {
      best = mover;
      bestOrder = order;
      // The drag starts from the press point; a position left from an earlier drag would make the
      // group jump on its first move.
      mover->previousMousePosition = mouse;
    }
  }
  Cell* cell = best ? best->CurrentCell() : nullptr;
  if (!cell) return;
  cell->CellInMove = 2;
  game->CellsOnTop(cell);
}

}  // namespace games::question::puzzle
