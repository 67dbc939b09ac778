/*
 * Shows the child pictures one by one. Start opens the first, each call of nextImg swaps in the
 * next, and the call after the last picture reports to the queue.
 */
#include "games/scene/shape_matching/shape_game_controller.h"

#include "engine/core/game_object.h"
#include "games/scene/queue_handover.h"

namespace games::scene::shape_matching {

KL_REGISTER(ShapeGameController)

void ShapeGameController::Start() {
  currentImgPos = 0;
  if (nextButton) nextButton->SetActive(true);
  nextImg();
}

void ShapeGameController::nextImg() {
  engine::GameObject* self = gameObject();
  const int count = static_cast<int>(self->childCount());
  // currentImgPos is already one ahead, so the visible picture is at currentImgPos - 1. With three
  // pictures the fourth call hides index 2 and reports.
  if (currentImgPos > 0 && currentImgPos - 1 < count) self->GetChild(static_cast<size_t>(currentImgPos - 1))->SetActive(false);
  if (currentImgPos >= count) {
    TaskCompleted();
    return;
  }
  self->GetChild(static_cast<size_t>(currentImgPos))->SetActive(true);
  ++currentImgPos;
}

// This check changes state: after a true result the position is 0, so a second call gives false
// unless there are no pictures.
bool ShapeGameController::CheckTaskComplete() {
  if (currentImgPos != static_cast<int>(gameObject()->childCount())) return false;
  currentImgPos = 0;
  if (nextButton) nextButton->SetActive(false);
  return true;
}

void ShapeGameController::TaskCompleted() { ReportToQueue(this, "ShapeGameController"); }

void ShapeGameController::Reflect(engine::Reflector<ShapeGameController>& r) {
  r.Field("nextButton", &ShapeGameController::nextButton);
  r.Method("nextImg", &ShapeGameController::nextImg);
}

}  // namespace games::scene::shape_matching
