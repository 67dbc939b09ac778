/*
 * Handles a shape from press to release. A press marks it as held and limits which outlines react,
 * dragging follows the pointer, and the release either fixes the shape on its outline and scores
 * or sets movingBack. Update then flies it back to originalPosition.
 */
#include "games/scene/shape_matching/drag_handler.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "games/scene/jigsaw/shape_motion.h"
#include "games/scene/shape_matching/shape_matching_game_controller.h"

namespace games::scene::shape_matching {

KL_REGISTER(DragHandler)

using games::scene::jigsaw::FlyHome;
using games::scene::jigsaw::ShapeController;
using games::scene::jigsaw::ShapePointerWorld;

namespace {
// The two directions differ: switching off spares the outlines with the given id, while switching
// on takes in every outline on the desk.
void SwitchOutlines(int id, bool on) {
  ShapeMatchingGameController* game = ShapeMatchingGameController::Instance.get();
  if (!game || !game->deskPanel) return;
  for (ShapeController* s : game->deskPanel->GetComponentsInChildren<ShapeController>(true))
    if (on)
      s->enableTrigger();
    else if (s->ID() != id)
      s->disableTrigger();
}
}  // namespace

void DragHandler::OnMouseDown() {
  auto* shape = GetComponent<ShapeController>();
  // Only role 1 can be picked up; outlines have role 0. pressed_ stays false for them, so the drag
  // and release handlers ignore them too.
  if (!shape || shape->role != 1) return;
  pressed_ = true;
  movingBack = false;  // caught in flight: it is held where it was pressed
  SwitchOutlines(shape->ID(), false);
  originalPosition = transform()->position();
  previousMousePosition = ShapePointerWorld();
  shape->SetSortingLayer(1);
}

void DragHandler::OnMouseDrag() {
  if (!pressed_) return;
  const engine::Vector3 now = ShapePointerWorld();
  // Adding the pointer's movement keeps the point where the shape was gripped: a pointer going
  // from x 2 to 2.3 moves the shape by 0.3.
  transform()->setPosition(transform()->position() + (now - previousMousePosition));
  previousMousePosition = now;
}

void DragHandler::OnMouseUp() {
  if (!pressed_) return;
  pressed_ = false;
  auto* shape = GetComponent<ShapeController>();
  if (!shape) return;
  SwitchOutlines(shape->ID(), true);
  engine::GameObject* outline = shape->contacted.get();
  ShapeController* target = outline ? outline->GetComponent<ShapeController>() : nullptr;
  ShapeMatchingGameController* game = ShapeMatchingGameController::Instance.get();
  // The touched object counts only if it is a direct child of the desk.
  const bool onDesk = target && game && game->deskPanel && outline->transform()->parent() == game->deskPanel->transform();
  if (onDesk && target->ID() == shape->ID()) {
    transform()->setPosition(outline->transform()->position());
    game->IncrementScore();
    shape->SetSortingLayer(0);
    // Role 0 stops the fitted shape from being dragged again and scored twice.
    shape->role = 0;
    shape->disableTrigger();
    engine::Destroy(outline);
    return;
  }
  movingBack = true;
}

void DragHandler::Update() {
  if (!movingBack) return;
  // The shape keeps the sorting layer set at the press until the flight is over.
  if (FlyHome(transform(), originalPosition, 15.f)) {
    movingBack = false;
    if (auto* shape = GetComponent<ShapeController>()) shape->SetSortingLayer(0);
  }
}

}  // namespace games::scene::shape_matching
