/*
 * Lets pieces be dragged onto their targets and ends the stage when all are placed. A press raises
 * the piece and records its screen depth and its offset from the pointer, a drag moves it by
 * these, and a release near enough snaps it to the target and notifies the stage. Presses and
 * drags are ignored until the current stage's start animations have ended. placedOnTarget is the
 * state shared between the pieces and the stage's check.
 */
#include "frameworks/stages/drag_and_drop_stage.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "frameworks/stages/mini_game_camera.h"

namespace frameworks::stages {

KL_REGISTER(MiniGameDragAndDrop)
KL_REGISTER(DragAndDropElement)

void MiniGameDragAndDrop::Awake() {
  dragAndDropElements.clear();
  for (DragAndDropElement* e : gameObject()->GetComponentsInChildren<DragAndDropElement>(true))
    dragAndDropElements.emplace_back(e);
}

void MiniGameDragAndDrop::NotifyPlacementOnTarget() {
  // Destroyed elements are skipped, so a piece that is gone does not hold the stage open.
  for (auto& e : dragAndDropElements)
    if (e && !e->placedOnTarget) return;
  OnStageCompleted(true);
}

int& DragAndDropElement::TopSpriteSortingOrder() {
  static int order = 100;
  return order;
}

void DragAndDropElement::Awake() {
  // Every waking element puts the shared counter back to 100, so the orders do not keep growing
  // from stage to stage.
  TopSpriteSortingOrder() = 100;
  miniGameDragAndDrop = GetComponentInParent<MiniGameDragAndDrop>(true);
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

bool DragAndDropElement::GateOpen() {
  MiniGameStage* current = MiniGameStage::Current().get();
  return current && current->startAnimationsEnded();
}

// Callers check first that a camera is registered, as it is used here without a test. The depth
// saved at the press keeps the piece at its distance from the camera.
engine::Vector3 DragAndDropElement::PointerWorld() const {
  engine::Camera* camera = MiniGameCamera::Camera().get();
  const engine::Vector3 pointer = engine::Input::mousePosition();
  return camera->ScreenToWorldPoint(pointer.x, pointer.y, screenPoint.z);
}

void DragAndDropElement::OnMouseDown() {
  if (!GateOpen() || placedOnTarget) return;
  engine::Camera* camera = MiniGameCamera::Camera().get();
  if (!camera) {
    engine::Log::Error("DragAndDropElement: no MiniGameCamera is registered");
    return;
  }
  // The counter rises with each accepted press: the first piece takes 100, the next 101, so the
  // latest lies on top.
  if (engine::SpriteRenderer* sr = spriteRenderer.get()) sr->sortingOrder = TopSpriteSortingOrder()++;
  canBeDragged = true;
  screenPoint = camera->WorldToScreenPoint(transform()->position());
  // Keeps the piece from jumping to the pointer: pressed at x 2.5 with its centre at 3, the offset
  // is 0.5, and a pointer at 6 puts it at 6.5.
  offset = transform()->position() - PointerWorld();
}

void DragAndDropElement::OnMouseDrag() {
  if (!GateOpen() || !canBeDragged || placedOnTarget || !MiniGameCamera::Camera()) return;
  transform()->setPosition(PointerWorld() + offset);
}

void DragAndDropElement::OnMouseUp() {
  engine::Transform* target = dragTarget.get();
  if (!target || placedOnTarget) return;
  // The limit itself is a miss: with 1.2, a distance of 1.1 snaps and 1.2 leaves the piece where
  // it was dropped.
  if (glm::distance(transform()->position(), target->position()) >= dragSuccessDistance) return;
  transform()->setPosition(target->position());
  canBeDragged = false;
  // Must be set before the notification, since the stage reads this flag on every element,
  // including this one.
  placedOnTarget = true;
  if (makeParentOnSuccess) gameObject()->SetParent(target->gameObject(), true);
  if (MiniGameDragAndDrop* stage = miniGameDragAndDrop.get()) stage->NotifyPlacementOnTarget();
}

void DragAndDropElement::Reflect(engine::Reflector<DragAndDropElement>& r) {
  r.Field("dragTarget", &DragAndDropElement::dragTarget)
      .Field("dragSuccessDistance", &DragAndDropElement::dragSuccessDistance)
      .Field("makeParentOnSuccess", &DragAndDropElement::makeParentOnSuccess);
}

}  // namespace frameworks::stages
