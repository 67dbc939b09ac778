#pragma once
// A Box2D body carrying the colliders of its object and children.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Behaviour {
  KL_COMPONENT(Rigidbody2D, Behaviour)
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  bool simulated() const { return simulated_; }
  void setSimulated(bool s);
  float mass() const { return mass_; }
  void setMass(float m);

  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degrees);
  Vector2 position() const;

  // Moves the body to a world point in the next fixed step (colliders meet on the way).
  void MovePosition(Vector2 p);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(Reflector<Rigidbody2D>& r);

  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld2D;
  void ApplySettings();
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool simulated_ = true;
  b2Body* body_ = nullptr;
  Matrix4 lastWorld_{0.0f};
  bool hasMoveTarget_ = false;
  Vector2 moveTarget_{0, 0};
  Vector2 pendingVelocity_{0, 0};  // kept while the body does not exist
};

}  // namespace engine
