/*
 * Handles the dragging of pieces and keeps the level's data in step with it. A press records the
 * start, the trigger callbacks note the empty square underneath, and the release lays the piece
 * down, removes it or sends it back. Laying a piece writes its kind into the square's
 * CellConstructor before MoveDecrement runs, because that call may check the whole board.
 */
#include "games/scene/sudoku/cell.h"

#include "engine/async/awaitables.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "games/scene/sudoku/sudoku_game_controller.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::scene::sudoku {

KL_REGISTER(Cell)

namespace {
// Null without a controller and once the last level is done.
Level* Current() {
  SudokuGameController* game = SudokuGameController::Instance.get();
  return game ? game->CurrentLevel() : nullptr;
}
}  // namespace

void Cell::SetupSprite() {
  SudokuGameController* game = SudokuGameController::Instance.get();
  if (game) SetSprite(game->SpriteOf(Type));
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sortingLayerName = "Interactive Shapes";
}

void Cell::SetSprite(const engine::Ref<engine::Sprite>& sprite) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

void Cell::SpriteOrderInLayer(int index) {
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sortingOrder = index;
}

void Cell::EnableColliders() {
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(true);
}

void Cell::DisableColliders() {
  for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->setEnabled(false);
}

void Cell::AddPolygonCollider() {
  if (!GetComponent<engine::PolygonCollider2D>()) gameObject()->AddComponent<engine::PolygonCollider2D>();
}

void Cell::MoveTo(engine::Vector3 target) {
  StartRoutine([this, target]() -> engine::Task<void> {
    const engine::Vector3 from = transform()->localPosition();
    float t = 0;
    while (t < 1) {
      // At 5 per second the slide takes a fifth of a second; the cap at 1 makes the last step land
      // exactly on the target.
      t = std::min(1.f, t + 5.f * static_cast<float>(engine::Time::deltaTime()));
      transform()->setLocalPosition(from + (target - from) * t);
      if (t >= 1) break;
      co_await engine::NextFrame();
    }
  });
}

void Cell::OnMouseDown() {
  if (Type == CellTypeEnum::Placeholder) return;
  Level* level = Current();
  if (level && level->locked) return;  // the board is solved and celebrating
  pressed_ = true;
  const engine::Vector3 p = transform()->localPosition();
  // Serves twice: as the way back after a miss, and as the place where the replacement piece
  // appears.
  startPosition = {p.x, p.y, 0};
  SpriteOrderInLayer(2);
}

void Cell::OnMouseDrag() {
  // A press that was refused, on an empty square or a locked board, must not move anything.
  if (!pressed_) return;
  const engine::Vector2 w = games::tasks::PointerWorld();
  transform()->setPosition({w.x, w.y, 0});
}

void Cell::OnMouseUp() {
  if (!pressed_) return;
  pressed_ = false;
  Level* level = Current();
  // Set when the piece was laid down, so the next release removes it wherever the pointer is. Its
  // square takes pieces again and reads as empty in the data.
  if (toDestroy) {
    if (Cell* square = placeholderCell.get()) {
      square->EnableColliders();
      if (level)
        if (CellConstructor* model = level->GetCell(square->ID)) model->type = CellTypeEnum::Placeholder;
    }
    if (level) level->MoveIncrement();
    engine::Destroy(gameObject());
    return;
  }
  if (Cell* square = collidedObject.get(); square && level) {
    // The square's local position is used as the piece's own, so their parents must share one
    // origin and scale.
    MoveTo(square->transform()->localPosition());
    placeholderCell = collidedObject;
    // Keeps another piece from landing on the filled square.
    square->DisableColliders();
    if (CellConstructor* model = level->GetCell(square->ID)) model->type = Type;
    level->AddObjectToBoard(Type, startPosition);
    collidedObject = {};
    toDestroy = true;
    SpriteOrderInLayer(1);
    level->MoveDecrement();
    return;
  }
  MoveTo(startPosition);
  SpriteOrderInLayer(1);
}

void Cell::OnTriggerEnter2D(engine::Collider2D* other) {
  // Only a circle collider on an empty square counts as a landing place.
  if (!pressed_ || !dynamic_cast<engine::CircleCollider2D*>(other)) return;
  Cell* square = other->gameObject()->GetComponent<Cell>();
  if (square && square != this && square->Type == CellTypeEnum::Placeholder) collidedObject = engine::Ref<Cell>(square);
}

void Cell::OnTriggerExit2D(engine::Collider2D* other) {
  if (!pressed_) return;
  Cell* square = other->gameObject()->GetComponent<Cell>();
  if (square && square->Type == CellTypeEnum::Placeholder) collidedObject = {};
}

void Cell::Reflect(engine::Reflector<Cell>& r) { r.Field("Type", &Cell::Type).Field("ID", &Cell::ID); }

}  // namespace games::scene::sudoku
