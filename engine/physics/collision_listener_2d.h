#pragma once
// Messages of 2D physics to the components of a collider's object (and its rigidbody's
// object). Components implement the interface and override what they need.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider; handle-guard: a message argument, for the receiver's call
  Collider2D* otherCollider = nullptr;  // the receiver's own collider; handle-guard: a message argument
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any; handle-guard: a message argument
  Vector2 relativeVelocity{0, 0};
  std::vector<Vector2> contacts;        // world points at the start of the contact
};

class ICollisionListener2D {
 public:
  virtual ~ICollisionListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
