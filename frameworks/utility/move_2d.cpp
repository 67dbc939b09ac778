/*
 * Reads both input axes on a physics step and either shifts the cached body or pushes it with a
 * force. The sprite flip is handled before the body check, so it works without a body too.
 */
#include "frameworks/utility/move_2d.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"

namespace frameworks::utility {

KL_REGISTER(Move2D)

void Move2D::Start() {
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  if (!_rigidbody2D) engine::Log::Error("Move2D: " + name() + " has no Rigidbody2D; it will not move.");
}

void Move2D::FixedUpdate() {
  if (!started()) return;  // the body is found on the first frame
  const float h = engine::Input::GetAxis("Horizontal");
  const float v = engine::Input::GetAxis("Vertical");
  if (DoFlip) {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
      // With h at exactly 0 neither branch runs, and the sprite keeps its last facing.
      if (h > 0) sr->flipX = true;
      else if (h < 0) sr->flipX = false;
    }
  }
  engine::Rigidbody2D* body = _rigidbody2D.get();
  if (body == nullptr) return;
  if (_moveType == MoveType::MovePosition) {
    const float d = SpeedDivider == 0 ? 1 : SpeedDivider;  // a zero divider would fling the body away
    // The shift is per physics step and not scaled by time: a full axis with a divider of 10 moves
    // the body 0.1 units a step.
    body->MovePosition(body->position() + engine::Vector2(h / d, v / d));
  } else {
    body->AddForce(engine::Vector2(h * MaxSpeed, v * MaxSpeed));
  }
}

void Move2D::Reflect(engine::Reflector<Move2D>& r) {
  r.Field("MaxSpeed", &Move2D::MaxSpeed);
  r.Field("SpeedDivider", &Move2D::SpeedDivider);
  r.Field("_moveType", &Move2D::_moveType);
  r.Field("DoFlip", &Move2D::DoFlip);
}

}  // namespace frameworks::utility
