/*
 * Moves the strip horizontally with the pointer and lets it glide after release. A press records
 * the starting point, Update turns pointer movement into a shift per frame, and a release arms two
 * timers that replay the last shift, first in full and then fading. Each path ends in the same
 * clamp.
 */
#include "games/blocks/drag_controller.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "games/blocks/block_palette.h"

namespace games::blocks {

KL_REGISTER(DragController)

void DragController::OnMouseDown() {
  if (!StageInputOpen()) return;
  engine::Vector3 pointer;
  if (!PointerWorldPoint(0, pointer)) return;
  // The area test covers all three axes, so z is set to the plane in use.
  pointer.z = 0;
  ActionBlocksArea* area = ActionBlocksArea::Current().get();
  if (!area || !area->OverlapPoint(pointer)) return;
  isDragging = true;
  prevMousePosition = {pointer.x, pointer.y};
}

void DragController::OnMouseUp() {
  isDragging = false;
  kinematicScroll = true;
  inertia = inertiaTime;
  deceleration = decelerationTime;
}

void DragController::Update() {
  const float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Vector2 move{0, 0};
  engine::Vector3 pointer;
  if (isDragging) {
    if (PointerWorldPoint(0, pointer)) {
      move = {pointer.x - prevMousePosition.x, 0};
      prevMousePosition = {pointer.x, pointer.y};
      // Kept for the glide after release. Holding the pointer still makes it zero, so the strip
      // then stays where it was let go.
      mouseDelta = move;
    }
  } else if (kinematicScroll) {
    if (inertia > 0) {
      move = mouseDelta;
      inertia -= dt;
    } else if (deceleration > 0) {
      // The share of the fading time left: with decelerationTime 1 and 0.25 remaining, a shift of
      // 0.2 becomes 0.05.
      const float f = decelerationTime > 0 ? std::clamp(deceleration / decelerationTime, 0.0f, 1.0f) : 0.0f;
      deceleration -= dt;
      move = mouseDelta * f;
    } else {
      kinematicScroll = false;
    }
  }
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow; swapped bounds pin the strip to the right bound's x.
  p.x = std::clamp(p.x + move.x, rightBoundPosition.x, std::max(rightBoundPosition.x, leftBoundPosition.x));
  p.y += move.y;
  t->setPosition(p);
}

void DragController::Reflect(engine::Reflector<DragController>& r) {
  r.Field("inertiaTime", &DragController::inertiaTime)
      .Field("decelerationTime", &DragController::decelerationTime)
      .Field("leftBoundPosition", &DragController::leftBoundPosition)
      .Field("rightBoundPosition", &DragController::rightBoundPosition);
}

}  // namespace games::blocks
