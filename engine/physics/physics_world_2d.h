#pragma once
// The Box2D world behind the 2D components: keeps bodies and fixtures in step with the
// Transforms, steps in the FixedStep phase and delivers trigger and collision messages.
// Internal to the physics service.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/physics/collision_listener_2d.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
 public:
  static PhysicsWorld2D& Get();
  b2World& world() { return *world_; }

  void Add(Collider2D* c);
  // Removes the fixtures; tracked overlaps end with exit messages.
  void Remove(Collider2D* c, bool notify = true);  // no messages from destructors
  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);

  // Transforms to Box2D. `full` also re-attaches colliders to rigidbodies added or removed.
  void Sync(bool full);
  void FixedStep();

  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  static bool Usable(const Collider2D* c, int layerMask);
  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  }

 private:
  PhysicsWorld2D();
  struct Pair {
    Ref<Collider2D> a, b;
    Collider2D* rawA = nullptr;  // for removal, when the handles already test dead; handle-guard: identity for removal, never dereferenced once the handles are dead
    Collider2D* rawB = nullptr;  // handle-guard: identity for removal
    Collision2D toA, toB;  // collision details (collision pairs only)
  };
  using Key = std::pair<uint64_t, uint64_t>;
  void SyncCollider(Collider2D* c, bool full);
  static bool ChainUnchanged(const Collider2D* c);
  void SyncBody(Rigidbody2D* rb);
  void Rebuild(Collider2D* c, b2Body* body);
  void ReleaseFixtures(Collider2D* c);
  void UpdateTriggers();
  void UpdateCollisions();
  static void Deliver(Collider2D* self, const std::function<void(ICollisionListener2D*)>& fn);
  static Key MakeKey(Collider2D* a, Collider2D* b);

  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;  // handle-guard: colliders register on enable and leave on disable
  std::vector<Rigidbody2D*> bodies_;  // handle-guard: bodies register on enable and leave on disable
  uint64_t nextSerial_ = 1;
  std::map<Key, Pair> triggers_;
  std::map<Key, Pair> collisions_;
};

}  // namespace engine
