/*
 * Carries a shape through press, drag, release and flight home. The press stores the home position
 * and switches off the colliders of other ids; the drag adds pointer movement. The release reads
 * the contact that ShapeController keeps and either locks the shape into its slot and scores it,
 * or sets the moving-back flag, on which Update acts until the shape is home.
 */
#include "games/scene/jigsaw/jigsaw_drag_handler.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "frameworks/utility/set_sprite_to_top_on_hover.h"
#include "games/scene/jigsaw/jigsaw_puzzle_game_controller.h"
#include "games/scene/jigsaw/shape_controller.h"
#include "games/scene/jigsaw/shape_motion.h"

namespace games::scene::jigsaw {

KL_REGISTER(JigsawDragHandler)

namespace {
// Pressed: every slot and shape of the current picture with another id is switched off.
// Released: every slot and every shape with another id is switched on again.
void SwitchOthers(int id, bool on) {
  JigsawPuzzleGameController* game = JigsawPuzzleGameController::Instance.get();
  Puzzle* puzzle = game ? game->GetCurrentPuzzle() : nullptr;
  if (!puzzle) return;
  if (engine::GameObject* slots = puzzle->GetEmptyObjectsParent())
    for (ShapeController* s : slots->GetComponentsInChildren<ShapeController>(true))
      if (on || s->ID() != id) on ? s->enableTrigger() : s->disableTrigger();
  // With id 3 held, shapes 1 and 2 go off and come back on release. The held id is skipped both
  // times, as the press never switched it off.
  if (engine::GameObject* shapes = puzzle->GetShapeObjectsParent())
    for (ShapeController* s : shapes->GetComponentsInChildren<ShapeController>(true))
      if (s->ID() != id) on ? s->enableTrigger() : s->disableTrigger();
}

void SetHoverLift(engine::GameObject* g, bool enabled) {
  if (auto* hover = g->GetComponent<frameworks::utility::SetSpriteToTopOnHover>()) hover->setEnabled(enabled);
}
}  // namespace

ShapeController* JigsawDragHandler::Shape() const { return GetComponent<ShapeController>(); }

void JigsawDragHandler::OnMouseDown() {
  // Grabbing a shape in flight would store a point on the way as its home.
  if (movingBack()) return;
  SetHoverLift(gameObject(), false);
  ShapeController* shape = Shape();
  if (!shape || shape->role != 1) return;
  pressed_ = true;
  SwitchOthers(shape->ID(), false);
  // Loose shapes wait at 0.8 of their size; a held one grows to the full size of its place in the
  // picture.
  shape->SetScale(1);
  originalPosition = transform()->position();
  previousMousePosition = ShapePointerWorld();
  shape->SetSortingLayer(1);
}

void JigsawDragHandler::OnMouseDrag() {
  if (!pressed_) return;
  const engine::Vector3 now = ShapePointerWorld();
  // Moving by the pointer's step keeps the grip: a shape at x 1.8 held at 2 goes to 2.3 when the
  // pointer reaches 2.5.
  transform()->setPosition(transform()->position() + (now - previousMousePosition));
  previousMousePosition = now;
}

void JigsawDragHandler::OnMouseUp() {
  if (!pressed_) return;
  pressed_ = false;
  ShapeController* shape = Shape();
  if (!shape) return;
  SwitchOthers(shape->ID(), true);
  engine::GameObject* slot = shape->contacted.get();
  ShapeController* slotShape = slot ? slot->GetComponent<ShapeController>() : nullptr;
  // The contact may also be another loose shape, so role 0 is required along with the equal id.
  if (slotShape && slotShape->role == 0 && slotShape->ID() == shape->ID()) {
    transform()->setPosition(slot->transform()->position());
    if (auto* animator = GetComponent<engine::Animator>()) {
      animator->setEnabled(true);
      animator->SetBool("FoundPlace", true);
    }
    // Role 0 makes later presses return early and the contact callbacks ignore this shape.
    shape->role = 0;
    shape->disableTrigger();
    engine::Destroy(slot);
    if (JigsawPuzzleGameController* game = JigsawPuzzleGameController::Instance.get())
      if (Puzzle* puzzle = game->GetCurrentPuzzle()) puzzle->IncrementScore();
    return;
  }
  setMovingBack(true);
  SetHoverLift(gameObject(), true);
}

void JigsawDragHandler::Update() {
  if (!movingBack()) return;
  // Order and size are restored on arrival, so the shape flies home large and still drawn at order
  // 1.
  if (FlyHome(transform(), originalPosition, 15.f)) {
    setMovingBack(false);
    if (ShapeController* shape = Shape()) {
      shape->SetSortingLayer(0);
      shape->SetScale(0.8f);
    }
  }
}

}  // namespace games::scene::jigsaw
