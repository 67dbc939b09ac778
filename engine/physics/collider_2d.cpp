/*
 * Ties a 2D collider to the shared physics world: enabling it adds it, and disabling, destroying
 * or destructing it takes it out. Point tests and the body lookup depend on whether it is
 * registered at that moment.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Collider2D::~Collider2D() {
  if (registered_) PhysicsWorld2D::Get().Remove(this, false);
}

void Collider2D::Reflect(Reflector<Collider2D>& r) {
  r.Field("offset", &Collider2D::offset_).Field("isTrigger", &Collider2D::isTrigger_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // An unregistered collider has no cached body to rely on, so the parents are searched instead.
  if (registered_) return rigidbody_;
  return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vector2 point) {
  if (!registered_) return false;
  // Transforms may have moved since the last step, so fixtures are brought up to date before
  // testing.
  PhysicsWorld2D::Get().Sync(false);
  if (!PhysicsWorld2D::Usable(this, ~0)) return false;
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

float Collider2D::worldZ() const { return transform()->position().z; }

void Collider2D::OnEnable() { PhysicsWorld2D::Get().Add(this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().Remove(this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().Remove(this); }

KL_REGISTER(Collider2D)

}  // namespace engine
