/*
 * Moves a piece by the pointer's change in world position since the last drag message, so it keeps
 * its offset from the pointer. The returning variant remembers the local position at the press
 * and, on release, starts a coroutine that eases back to it.
 */
#include "frameworks/utility/draggable.h"

#include <algorithm>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace frameworks::utility {

KL_REGISTER(Draggable)
KL_REGISTER(DraggableReturn)

bool Draggable::PointerWorld(engine::Vector3& out) {
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr) {
    engine::Log::Error("Draggable: no main camera to read the pointer through.");
    return false;
  }
  out = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  return true;
}

void Draggable::OnMouseDown() { PointerWorld(_previouMousePos); }

void Draggable::OnMouseDrag() {
  engine::Vector3 now;
  if (!PointerWorld(now)) return;
  transform()->setLocalPosition(transform()->localPosition() + (now - _previouMousePos));
  _previouMousePos = now;
}

void Draggable::OnMouseUp() { _previouMousePos = engine::Vector3(0); }

// Start overwrites the flag, so GoingBack(false) has to be called after it to last.
void DraggableReturn::Start() { _goBack = true; }

void DraggableReturn::OnMouseDown() {
  Draggable::OnMouseDown();
  _startPosition = transform()->localPosition();
}

void DraggableReturn::OnMouseUp() {
  Draggable::OnMouseUp();
  if (_goBack) Return(this).Forget();
}

engine::Task<void> DraggableReturn::Return(engine::Ref<DraggableReturn> self) {
  float f = 0;
  // Covers the share f of the distance still left, so the pull grows: from 8 units away, f = 0.5
  // leaves 4 and then f = 0.75 leaves 1.
  while (f < 1) {
    if (!self) co_return;
    engine::Transform* t = self->transform();
    const engine::Vector3 cur = t->localPosition();
    t->setLocalPosition(cur + (self->_startPosition - cur) * std::min(f, 1.0f));
    co_await engine::NextFrame();
    // The piece may be destroyed during the wait, so self is tested again before its speed is
    // read.
    f += static_cast<float>(engine::Time::deltaTime()) * (self ? self->returnSpeed : 0.0f);
  }
}

void DraggableReturn::Reflect(engine::Reflector<DraggableReturn>& r) {
  r.Field("returnSpeed", &DraggableReturn::returnSpeed);
}

}  // namespace frameworks::utility
