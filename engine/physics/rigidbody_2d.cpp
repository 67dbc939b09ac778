/*
 * Keeps the body's settings in plain fields and pushes them to a Box2D body whenever one exists.
 * The setters store first and then call ApplySettings, which does nothing while body_ is null, so
 * values set early are not lost. A velocity is also remembered for the time without a body, and a
 * move target is only noted down. Enabling hands the component to PhysicsWorld2D; disabling and
 * destroying take it out again.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/content/serialize.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (body_) PhysicsWorld2D::Get().Remove(this);
}

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>& r) {
  r.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("simulated", &Rigidbody2D::simulated_);
}

void Rigidbody2D::ApplySettings() {
  if (!body_) return;
  static constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  int t = static_cast<int>(bodyType_);
  // The table follows RigidbodyType2D's numbering, which differs from Box2D's own. A number
  // outside 0..2, such as 7 from loaded content, falls back to dynamic.
  body_->SetType(kTypes[t >= 0 && t < 3 ? t : 0]);
  body_->SetGravityScale(gravityScale_);
  body_->SetEnabled(simulated_);
  body_->SetFixedRotation(false);
  if (bodyType_ == RigidbodyType2D::Dynamic && mass_ > 0) {
    // Recomputes the mass from the fixtures first, so repeated calls scale from their values and
    // not from the last override.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
      // Inertia grows with the mass and must be scaled before md.mass is overwritten: fixtures
      // giving mass 2 and inertia 3 with mass_ 4 end at inertia 6.
      md.I *= mass_ / md.mass;
      md.mass = mass_;
      body_->SetMassData(&md);
    }
  }
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  bodyType_ = t;
  ApplySettings();
}
void Rigidbody2D::setGravityScale(float g) {
  gravityScale_ = g;
  ApplySettings();
}
void Rigidbody2D::setSimulated(bool s) {
  simulated_ = s;
  ApplySettings();
}
void Rigidbody2D::setMass(float m) {
  mass_ = m;
  ApplySettings();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}
void Rigidbody2D::setVelocity(Vector2 v) {
  pendingVelocity_ = v;
  if (body_) {
    body_->SetLinearVelocity({v.x, v.y});
    body_->SetAwake(true);
  }
}
float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : 0.0f; }
void Rigidbody2D::setAngularVelocity(float degrees) {
  if (body_) body_->SetAngularVelocity(glm::radians(degrees));
}
Vector2 Rigidbody2D::position() const {
  if (!body_) return Vector2(transform()->position());
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 p) {
  // Nothing moves yet; a second call before the target is used replaces the first.
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Without a dynamic body the force is dropped, not queued for later.
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  else
    body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().Add(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::Get().Remove(this); }
void Rigidbody2D::OnDestroy() { PhysicsWorld2D::Get().Remove(this); }

KL_REGISTER(Rigidbody2D)

}  // namespace engine
