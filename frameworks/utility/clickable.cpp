/*
 * Turns a press on the object into a call of the stored action. Enabling guarantees a 2D collider,
 * and clicks are switched off and on through that collider, so the action stays stored meanwhile.
 */
#include "frameworks/utility/clickable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/colliders_2d.h"

namespace frameworks::utility {

KL_REGISTER(Clickable)

engine::Collider2D* Clickable::Collider2D() const { return GetComponent<engine::Collider2D>(); }

void Clickable::OnEnable() {
  // Taps need a collider to land on.
  if (Collider2D() == nullptr) gameObject()->AddComponent<engine::BoxCollider2D>();
}

// A press before an action is set does nothing; calling an empty std::function would throw.
void Clickable::OnMouseDown() {
  if (callback) callback();
}

void Clickable::DisableClick() {
  if (auto* c = Collider2D()) c->setEnabled(false);
  else engine::Log::Warning("Clickable.DisableClick: " + name() + " has no 2D collider.");
}

void Clickable::EnableClick() {
  if (auto* c = Collider2D()) c->setEnabled(true);
  else engine::Log::Warning("Clickable.EnableClick: " + name() + " has no 2D collider.");
}

}  // namespace frameworks::utility
