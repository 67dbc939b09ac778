#pragma once
// Trigger messages of the 3D collision layer to the components of a collider's object (and
// its rigidbody's object).
namespace engine {

class Collider;

class ICollisionListener3D {
 public:
  virtual ~ICollisionListener3D() = default;
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
