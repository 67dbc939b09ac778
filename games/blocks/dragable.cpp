/*
 * Drags a sprite by the point where it was grabbed and tests its position on release. The press
 * stores the depth and the grab offset that later drag calls depend on; the release undoes the
 * press's sorting change and either locks the piece or leaves it where it is.
 */
#include "games/blocks/dragable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::blocks {

KL_REGISTER(Dragable)

void Dragable::Awake() { sprite = GetComponent<engine::SpriteRenderer>(); }

void Dragable::Start() { startPosition = transform()->position(); }

bool Dragable::PointerWorld(engine::Vector3& out) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("Dragable: no main camera to follow the pointer with");
    return false;
  }
  const engine::Vector3 pointer = engine::Input::mousePosition();
  out = camera->ScreenToWorldPoint(pointer.x, pointer.y, screenPoint.z);
  return true;
}

void Dragable::OnMouseDown() {
  if (isButton) transform()->setLocalScale({0.9f, 0.9f, 0.9f});
  raised_ = false;
  if (blocked || isButton) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("Dragable: no main camera to follow the pointer with");
    return;
  }
  // Its z is the depth at which PointerWorld converts the pointer, so it must be set before that
  // call.
  screenPoint = camera->WorldToScreenPoint(transform()->position());
  if (sprite) {
    sprite->sortingOrder += 1;
    // Remembered so that the release lowers only a sprite this press has raised; a blocked piece
    // keeps its order.
    raised_ = true;
  }
  engine::Vector3 p;
  // Without this offset the piece's origin would jump to the pointer on the first drag.
  if (PointerWorld(p)) offset = transform()->position() - p;
}

void Dragable::OnMouseDrag() {
  if (blocked || isButton) return;
  engine::Vector3 p;
  if (PointerWorld(p)) transform()->setPosition(p + offset);
}

void Dragable::OnMouseUp() {
  if (raised_ && sprite) sprite->sortingOrder -= 1;
  raised_ = false;
  if (!place) return;
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 target = place->position();
  // Each axis is tested by itself: with eps 0.9, being 0.8 off in x and 0.7 in y snaps, while 1.0
  // off in x alone does not.
  if (std::abs(at.x - target.x) <= eps && std::abs(at.y - target.y) <= eps) {
    transform()->setPosition({target.x, target.y, 0});
    earned = true;
    // Later presses and drags return early from now on, so a placed piece cannot be pulled away.
    blocked = true;
  } else {
    earned = false;
  }
}

void Dragable::Reflect(engine::Reflector<Dragable>& r) {
  r.Field("place", &Dragable::place).Field("eps", &Dragable::eps).Field("isButton", &Dragable::isButton);
}

}  // namespace games::blocks
