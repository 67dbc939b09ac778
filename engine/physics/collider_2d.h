#pragma once
// Base of the 2D colliders. A collider follows its object's Transform: it is synced to Box2D
// before each fixed step and before every query. Without a Rigidbody2D on itself or a parent
// it sits on a static body of its own.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;
class Transform;

class Collider2D : public Behaviour {
  KL_COMPONENT(Collider2D, Behaviour)
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 o) { offset_ = o; MarkShapeDirty(); }
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool t) { isTrigger_ = t; MarkShapeDirty(); }

  // The nearest Rigidbody2D on this object or a parent.
  Rigidbody2D* attachedRigidbody() const;
  // Whether a world point lies inside the collider (false while disabled or inactive).
  bool OverlapPoint(Vector2 point);
  // Depth used to order hits at one point: lower z first.
  float worldZ() const;
  uint64_t serial() const { return serial_; }  // creation order, for stable ordering

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<Collider2D>& r);

  // A convex piece of the outline in the object's local space, before scale and offset.
  struct LocalShape {
    bool circle = false;
    Vector2 center{0, 0};
    float radius = 0;
    std::vector<Vector2> points;  // convex, at most 8
  };

 protected:
  Collider2D() = default;
  virtual void BuildShapes(std::vector<LocalShape>& out) const = 0;
  void MarkShapeDirty() { shapeDirty_ = true; }

  Vector2 offset_{0, 0};
  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld2D;
  friend class Physics2D;
  bool registered_ = false;
  bool shapeDirty_ = true;
  b2Body* ownBody_ = nullptr;      // when no rigidbody carries the fixtures
  b2Body* fixtureBody_ = nullptr;  // body the fixtures are on
  std::vector<b2Fixture*> fixtures_;
  uint64_t serial_ = 0;            // registration order, for deterministic message order
  Rigidbody2D* rigidbody_ = nullptr;  // handle-guard: the body detaches its colliders when it goes
  // Local placement of the object and each ancestor at the last sync: comparing them is
  // far cheaper per query than rebuilding world matrices.
  struct Link {
    const Transform* t;  // handle-guard: compared, never dereferenced: the own transform and ancestors
    Vector3 p;
    Quaternion r;
    Vector3 s;
  };
  std::vector<Link> chain_;
  Vector2 lin0_{NAN, NAN}, lin1_{NAN, NAN}, shift_{NAN, NAN};  // collider-to-body map
};

}  // namespace engine
