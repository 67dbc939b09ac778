/*
 * Casts world rays at a collider by moving them into object space, where the derived shape's
 * RaycastLocal does the test, and moving the hit back out. Enabling and disabling the component
 * enters it in Physics and takes it out.
 */
#include "engine/physics/collider_3d.h"

#include <cmath>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_3d.h"
#include "engine/physics/rigidbody_3d.h"

namespace engine {

Collider::~Collider() {
  if (registered_) Physics::Remove(this, false);
}

void Collider::Reflect(Reflector<Collider>& r) {
  r.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::GetVolume(Volume3D&) const { return false; }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (glm::length(ray.direction) < 1e-12f) return false;
  Vector3 dir = glm::normalize(ray.direction);
  Matrix4 m = transform()->localToWorldMatrix();
  Matrix4 inv = glm::inverse(m);
  // A unit step along the world ray maps to `d` locally, so local t is the world distance.
  Vector3 o = Vector3(inv * Vector4(ray.origin, 1));
  // The w of 0 keeps translation out of the direction. It is not normalized again: at scale 2 its
  // length is 0.5, so a face 3 local units away gives t = 6.
  Vector3 d = Vector3(inv * Vector4(dir, 0));
  float t = 0;
  Vector3 n;
  if (!RaycastLocal(o, d, t, n) || !(t >= 0) || t > maxDistance) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = t;
  hit.point = ray.origin + dir * t;
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
  Vector3 wn = glm::transpose(glm::mat3(inv)) * n;
  hit.normal = glm::length(wn) > 0 ? glm::normalize(wn) : n;
  return true;
}

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }
void Collider::OnDestroy() { Physics::Remove(this); }

KL_REGISTER(Collider)

}  // namespace engine
