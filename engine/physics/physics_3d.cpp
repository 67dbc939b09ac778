/*
 * Keeps a flat list of registered colliders and answers ray and box queries by scanning all of it.
 * A fixed step takes one volume per collider, tests the pairs that have a trigger and a rigidbody
 * among them, and compares the result with the previous step's pairs to tell enter, stay and exit
 * apart. Pairs are keyed by the serials given at registration, so a collider that leaves and
 * returns starts new pairs. Step messages are queued and run after the stored pairs are replaced,
 * so listeners can add or remove colliders without disturbing a loop in progress.
 */
#include "engine/physics/physics_3d.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/frame_hooks.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision_listener_3d.h"
#include "engine/physics/listener_delivery.h"
#include "engine/physics/rigidbody_3d.h"

namespace engine {

namespace {

using Key = std::pair<uint64_t, uint64_t>;

struct PairRecord {
  Ref<Collider> a, b;
  Collider* rawA = nullptr;  // for removal, when the handles already test dead; handle-guard: identity for removal, never dereferenced once the handles are dead
  Collider* rawB = nullptr;  // handle-guard: identity for removal
};

struct State {
  std::vector<Collider*> colliders;  // handle-guard: colliders register on enable and leave on disable
  // Overlaps found by the last fixed step, less those Remove has dropped since.
  std::map<Key, PairRecord> pairs;
  uint64_t nextSerial = 1;
};

State& S() {
  static State s;
  return s;
}

void Deliver(Collider* self, const std::function<void(ICollisionListener3D*)>& fn) {
  Rigidbody* rb = self->attachedRigidbody();
  physics_detail::DeliverToListeners<ICollisionListener3D>(self->gameObject(), rb ? rb->gameObject() : nullptr, fn);
}

// Masking with 31 keeps the shift inside an int: layer 34 tests bit 2.
bool InMask(const Collider* c, int mask) { return (mask & (1 << (c->gameObject()->layer() & 31))) != 0; }

// Finds the box point nearest the sphere centre by clamping the centre's offset along each box
// axis. With half extent 2, radius 1 and a centre 3 along one axis, the offset clamps to 2, the
// gap is 1, and 1 <= 1 counts as touching. Axes must be unit length and half extents not negative.
bool SphereBox(const Volume3D& s, const Volume3D& b) {
  Vector3 p = s.center - b.center;
  Vector3 closest = b.center;
  for (int i = 0; i < 3; ++i) closest += b.axes[i] * std::clamp(glm::dot(p, b.axes[i]), -b.half[i], b.half[i]);
  Vector3 d = s.center - closest;
  return glm::dot(d, d) <= s.half.x * s.half.x;
}

// Separating axes of two oriented boxes.
bool BoxBox(const Volume3D& a, const Volume3D& b) {
  Vector3 t = b.center - a.center;
  auto separated = [&](Vector3 axis) {
    // Parallel edges give a cross product near zero, which has no usable direction and could
    // report a false gap from rounding.
    if (glm::dot(axis, axis) < 1e-12f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(glm::dot(a.axes[i], axis));
      rb += b.half[i] * std::fabs(glm::dot(b.axes[i], axis));
    }
    // The axis need not be normalised, as both sides scale with its length. Boxes that just touch
    // are not separated: half extents of 1 with centres 2 apart give 2 > 2.
    return std::fabs(glm::dot(t, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}

// Lower serial first, so serials 7 and 3 give {3, 7} whichever way round they are passed.
Key MakeKey(const Collider* a, const Collider* b) {
  return a->serial() < b->serial() ? Key{a->serial(), b->serial()} : Key{b->serial(), a->serial()};
}

}  // namespace

bool Physics::Overlaps(const Volume3D& a, const Volume3D& b) {
  if (a.sphere && b.sphere) {
    Vector3 d = a.center - b.center;
    float r = a.half.x + b.half.x;
    return glm::dot(d, d) <= r * r;
  }
  if (a.sphere) return SphereBox(a, b);
  if (b.sphere) return SphereBox(b, a);
  return BoxBox(a, b);
}

void Physics::Add(Collider* c) {
  // The first collider ever added hooks the fixed step; the static makes this happen once.
  static const bool hooked = [] {
    FrameHooks::Add(FramePhase::FixedStep, [] { Physics::FixedStep(); });
    return true;
  }();
  (void)hooked;
  if (c->registered_) return;
  c->registered_ = true;
  c->serial_ = S().nextSerial++;
  S().colliders.push_back(c);
}

// The collider is unregistered and its pairs erased before any message goes out, so a listener
// that calls Remove again returns at once and the next step finds no old pair to end.
void Physics::Remove(Collider* c, bool notify) {
  if (!c->registered_) return;
  c->registered_ = false;
  std::erase(S().colliders, c);
  std::vector<Collider*> others;
  for (auto it = S().pairs.begin(); it != S().pairs.end();) {
    if (it->second.rawA != c && it->second.rawB != c) {
      ++it;
      continue;
    }
    others.push_back(it->second.rawA == c ? it->second.rawB : it->second.rawA);
    it = S().pairs.erase(it);
  }
  if (!notify) return;
  for (Collider* o : others) {
    Deliver(o, [&](ICollisionListener3D* l) { l->OnTriggerExit(c); });
    Deliver(c, [&](ICollisionListener3D* l) { l->OnTriggerExit(o); });
  }
}

void Physics::FixedStep() {
  State& s = S();
  struct Entry {
    Collider* c;
    Rigidbody* rb;
    Volume3D v;
  };
  std::vector<Entry> entries;
  for (Collider* c : s.colliders) {
    Entry e{c, c->attachedRigidbody(), {}};
    // A collider that gives no volume drops out of this step, which ends its existing pairs with
    // an exit.
    if (c->GetVolume(e.v)) entries.push_back(e);
  }
  std::map<Key, PairRecord> now;
  for (const Entry& a : entries) {
    if (!a.rb) continue;  // one side of every pair moves
    for (const Entry& b : entries) {
      if (&a == &b || (!a.c->isTrigger && !b.c->isTrigger) || a.rb == b.rb) continue;
      Key key = MakeKey(a.c, b.c);
      // A pair with a rigidbody on both sides comes up twice; the key check skips the second
      // overlap test.
      if (now.count(key) || !Overlaps(a.v, b.v)) continue;
      Collider* lo = a.c->serial() < b.c->serial() ? a.c : b.c;
      Collider* hi = lo == a.c ? b.c : a.c;
      now.emplace(key, PairRecord{lo, hi, lo, hi});
    }
  }
  std::vector<std::function<void()>> events;
  for (auto& [key, p] : now) {
    bool entered = !s.pairs.count(key);
    // Handles rather than raw pointers: an earlier listener may destroy either collider, and both
    // are tested again before each delivery.
    Ref<Collider> a = p.a, b = p.b;
    events.push_back([a, b, entered] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener3D* l) { entered ? l->OnTriggerEnter(b.get()) : l->OnTriggerStay(b.get()); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener3D* l) { entered ? l->OnTriggerEnter(a.get()) : l->OnTriggerStay(a.get()); });
    });
  }
  for (auto& [key, p] : s.pairs) {
    if (now.count(key)) continue;
    Ref<Collider> a = p.a, b = p.b;
    events.push_back([a, b] {
      if (a && b) Deliver(a.get(), [&](ICollisionListener3D* l) { l->OnTriggerExit(b.get()); });
      if (a && b) Deliver(b.get(), [&](ICollisionListener3D* l) { l->OnTriggerExit(a.get()); });
    });
  }
  s.pairs = std::move(now);
  for (auto& e : events) e();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<std::pair<uint64_t, RaycastHit>> hits;
  for (Collider* c : S().colliders) {
    if (!InMask(c, layerMask) || (c->isTrigger && triggers == QueryTriggerInteraction::Ignore)) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h)) hits.push_back({c->serial(), h});
  }
  // Equal distances fall back to the serial, so ties come out in registration order.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  std::vector<RaycastHit> out;
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

// Does the same work as RaycastAll and takes the front hit; a miss resets `hit`.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  auto all = RaycastAll(ray, maxDistance, layerMask, triggers);
  if (all.empty()) {
    hit = {};
    return false;
  }
  hit = all.front();
  return true;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
  Volume3D box;
  box.center = center;
  // A negative half extent would break the clamp in SphereBox and shrink the box in BoxBox.
  box.half = glm::abs(halfExtents);
  for (int i = 0; i < 3; ++i) {
    Vector3 unit(0);
    unit[i] = 1;
    box.axes[i] = orientation * unit;
  }
  std::vector<Collider*> out;
  for (Collider* c : S().colliders) {
    if (!InMask(c, layerMask) || (c->isTrigger && triggers == QueryTriggerInteraction::Ignore)) continue;
    Volume3D v;
    if (c->GetVolume(v) && Overlaps(box, v)) out.push_back(c);
  }
  return out;
}

}  // namespace engine
