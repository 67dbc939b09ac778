/*
 * Moves one jigsaw piece through flags that Update reads each frame. A mouse press starts the
 * drag, and the release hands the piece to SeaPuzzleManager::CheckPos, which ends the drag and
 * picks the glide to its place or back to its start.
 */
#include "games/tasks/sea_jigsaw/puzzle_cell_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "games/tasks/sea_jigsaw/sea_puzzle_manager.h"
#include "games/tasks/toolkit/pointer_world.h"

namespace games::tasks::sea_jigsaw {

KL_REGISTER(PuzzleCellController)

void PuzzleCellController::Awake() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  startPos = transform()->position();
}

void PuzzleCellController::SetOrder(int order) {
  if (_spriteRenderer) _spriteRenderer->sortingOrder = order;
}

void PuzzleCellController::OnMouseDown() {
  if (inCorrectPos) return;
  inMove = true;
  SetOrder(3);
}

bool PuzzleCellController::GlideTo(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 d(to.x - from.x, to.y - from.y, to.z - from.z);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Snapping here also keeps a zero length out of the division below.
  if (length <= kSnapDistance) {
    transform()->setPosition(to);
    SetOrder(2);
    return true;
  }
  // The share of the remaining way covered this frame: 0.02 seconds at speed 10 is 0.2 units, so a
  // fifth of a way 1 unit long.
  const float step = kGlideSpeed * static_cast<float>(engine::Time::deltaTime()) / length;
  transform()->setPosition({from.x + d.x * step, from.y + d.y * step, from.z + d.z * step});
  return false;
}

void PuzzleCellController::Update() {
  const engine::Vector3 p = transform()->position();
  if (inMove) {
    const engine::Vector2 w = PointerWorld();
    transform()->setPosition({w.x, w.y, 0});
  }
  if (moveToCorrectPos) {
    if (GlideTo(p, correctPos)) moveToCorrectPos = false;
  } else if (moveToStartPos) {
    if (GlideTo(p, startPos)) moveToStartPos = false;
  }
  if (inMove && engine::Input::GetMouseButtonUp(0) && !inCorrectPos) {
    if (SeaPuzzleManager* manager = SeaPuzzleManager::Instance.get()) manager->CheckPos(this);
    else inMove = false;
  }
}

}  // namespace games::tasks::sea_jigsaw
