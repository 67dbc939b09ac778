#pragma once
// Placement of a game object relative to its parent. Rotation is kept as a quaternion; Euler
// angles are read back in [0, 360).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Transform : public Component {
  KL_COMPONENT(Transform, Component)

 public:
  Transform() = default;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void setLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
  void setLocalEulerAngles(const Vector3& e) { setLocalRotation(EulerToQuaternion(e)); }

  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void setEulerAngles(const Vector3& e) { setRotation(EulerToQuaternion(e)); }
  Vector3 lossyScale() const;

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;

  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

  void Translate(const Vector3& d) { setPosition(position() + d); }
  void Rotate(const Vector3& eulerDegrees);  // about the local axes
  // Points the forward axis at a world position.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  Transform* parent() const;
  void SetParent(Transform* p, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t i) const;
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Set by any change of the placement; code clears it.
  bool hasChanged = false;

  static void Reflect(Reflector<Transform>& r);

 protected:
  friend class GameObject;
  void Touch();
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
