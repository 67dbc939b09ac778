/*
 * Keeps a placement as local position, rotation and scale, and derives world values on demand by
 * recursing through the game object's parents up to the root. No world value is cached, so each
 * read walks the whole chain. World setters convert into the parent's space and then go through
 * the local setters, which store the value and raise the change flag. The hierarchy itself belongs
 * to the game object; parent, child and sibling calls are passed on to it.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/content/serialize.h"
#include "engine/core/game_object.h"

namespace engine {

KL_REGISTER(Transform)

void Transform::Reflect(Reflector<Transform>& r) {
  r.Field("localPosition", &Transform::localPosition_)
      .Field("localRotation", &Transform::localRotation_)
      .Field("localScale", &Transform::localScale_);
}

// Marks this transform only: children move in the world with it, yet their own flags stay as they
// were.
void Transform::Touch() {
  hasChanged = true;
}

void Transform::setLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::setLocalRotation(const Quaternion& q) {
  // Normalised on every store, so rounding errors do not build up over repeated Rotate calls.
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::setLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Matrix4 Transform::localToWorldMatrix() const {
  // Read right to left: scale first, then rotate, then move. The position comes from the virtual
  // getter, so a subclass that computes its position is honoured.
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition()) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(const Vector3& pos) {
  Transform* p = parent();
  setLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  Transform* p = parent();
  // Undoes the parent's turn first: with the parent at 90 degrees about y and q at 120 about y,
  // the local rotation becomes 30.
  setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

// Multiplies per axis and ignores rotations between the levels, so it is exact only while the
// scaled axes stay aligned.
Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& pt) const {
  return Vector3(localToWorldMatrix() * Vector4(pt, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& pt) const {
  return Vector3(worldToLocalMatrix() * Vector4(pt, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

void Transform::Rotate(const Vector3& e) { setLocalRotation(localRotation_ * EulerToQuaternion(e)); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // An up vector almost parallel to the view direction gives no usable sideways axis, so z stands
  // in when looking along the default up.
  Vector3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? Vector3(0, 0, 1) : worldUp;
  setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}
size_t Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(size_t i) const { return gameObject()->GetChild(i)->transform(); }
Transform* Transform::Find(const std::string& path) const {
  GameObject* g = gameObject()->FindPath(path);
  return g ? g->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int i) { gameObject()->SetSiblingIndex(i); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }

}  // namespace engine
