/*
 * Answers point, circle, collider and ray queries against the shared Box2D world. A query first
 * syncs the world with the transforms, then filters colliders by usability and layer, and reports
 * a collider once however many fixtures it has. Overlaps are sorted by z and ray hits by distance,
 * with the serial breaking ties, so results do not depend on Box2D's visiting order. The
 * single-result and NonAlloc forms build the full sorted list and take from its front.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

namespace {

constexpr float kLongestRay = 1e5f;  // Box2D works in floats; "infinite" rays stop here

// Lets a lambda serve as Box2D's query callback; returning true continues the search.
template <class F>
struct QueryAdaptor : b2QueryCallback {
  F fn;
  explicit QueryAdaptor(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* f) override { return fn(f); }
};

// The value the lambda returns steers the cast: -1 skips the fixture, and 1 goes on without
// shortening the ray.
template <class F>
struct RayAdaptor : b2RayCastCallback {
  F fn;
  explicit RayAdaptor(F f) : fn(std::move(f)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};

// Sort key of one found collider, so that its depth is read once and not at each comparison.
struct Depth {
  Collider2D* c;  // handle-guard: within one query
  float z;
  uint64_t order;
};

}  // namespace

Vector2 Physics2D::gravity() {
  b2Vec2 g = PhysicsWorld2D::Get().world().GetGravity();
  return {g.x, g.y};
}
void Physics2D::setGravity(Vector2 g) { PhysicsWorld2D::Get().world().SetGravity({g.x, g.y}); }

void Physics2D::SyncTransforms() { PhysicsWorld2D::Get().Sync(true); }

// Every usable collider with a fixture the test accepts, lowest z first.
template <class Test>
static std::vector<Collider2D*> Collect(const b2AABB& box, int layerMask, Test test) {
  auto& w = PhysicsWorld2D::Get();
  w.Sync(false);
  std::vector<Collider2D*> found;
  QueryAdaptor q([&](b2Fixture* f) {
    Collider2D* c = PhysicsWorld2D::ColliderOf(f);
    if (!PhysicsWorld2D::Usable(c, layerMask)) return true;
    // A collider made of several fixtures comes up once for each; after one is accepted the rest
    // need no test.
    if (std::find(found.begin(), found.end(), c) != found.end()) return true;
    // A failed test does not rule the collider out, as a later fixture of it may still pass.
    if (test(f)) found.push_back(c);
    return true;
  });
  w.world().QueryAABB(&q, box);
  std::vector<Depth> d;
  for (Collider2D* c : found) d.push_back({c, c->worldZ(), c->serial()});
  std::sort(d.begin(), d.end(), [](const Depth& a, const Depth& b) { return a.z != b.z ? a.z < b.z : a.order < b.order; });
  std::vector<Collider2D*> out;
  for (auto& e : d) out.push_back(e.c);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  b2Vec2 p{point.x, point.y};
  // The world query takes a box, so the point gets a small margin. This only widens the choice of
  // candidates; TestPoint still decides on the exact point.
  b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
  return Collect(box, layerMask, [&](b2Fixture* f) { return f->TestPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  // When the span is too short, the colliders with the highest z are the ones left out.
  size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  b2CircleShape circle;
  circle.m_p = {0, 0};
  // A negative radius acts as 0.
  circle.m_radius = std::max(0.0f, radius);
  b2Transform at({point.x, point.y}, b2Rot(0));
  b2AABB box{at.p - b2Vec2(circle.m_radius, circle.m_radius), at.p + b2Vec2(circle.m_radius, circle.m_radius)};
  return Collect(box, layerMask, [&](b2Fixture* f) {
    // The box query also returns fixtures that only touch the circle's corners, so the real shapes
    // are compared here.
    return b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
  });
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}

std::vector<Collider2D*> Physics2D::OverlapColliderAll(Collider2D* collider, int layerMask) {
  auto& w = PhysicsWorld2D::Get();
  w.Sync(false);
  // The mask applies to the colliders being looked for, not to the one asking, so this check
  // accepts any layer.
  if (!PhysicsWorld2D::Usable(collider, AllLayers)) return {};
  b2AABB box;
  bool any = false;
  for (b2Fixture* f : collider->fixtures_) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), child);
      // A fresh b2AABB has no set bounds, so the first box is copied and only later ones are
      // merged.
      if (any) box.Combine(a);
      else box = a;
      any = true;
    }
  }
  if (!any) return {};
  return Collect(box, layerMask, [&](b2Fixture* other) {
    // The collider's own fixtures lie in the searched box and would otherwise be reported.
    if (PhysicsWorld2D::ColliderOf(other) == collider) return false;
    for (b2Fixture* f : collider->fixtures_)
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < other->GetShape()->GetChildCount(); ++j)
          if (b2TestOverlap(f->GetShape(), i, other->GetShape(), j, f->GetBody()->GetTransform(),
                            other->GetBody()->GetTransform()))
            return true;
    return false;
  });
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  // Written as a negation so that a NaN distance is refused too.
  if (glm::length(direction) < 1e-9f || !(distance >= 0)) return out;
  Vector2 dir = glm::normalize(direction);
  float len = std::min(distance, kLongestRay);
  auto& w = PhysicsWorld2D::Get();
  w.Sync(false);
  // Nearest hit of each collider. The map is ordered by address, which varies between runs, so the
  // hits are sorted again below.
  std::map<Collider2D*, RaycastHit2D> best;
  // Colliders holding the origin are hit at once, as rays start inside them.
  for (Collider2D* c : OverlapPointAll(origin, layerMask)) best[c] = {c, origin, -dir, 0, 0};
  b2Vec2 p1{origin.x, origin.y}, p2{origin.x + dir.x * len, origin.y + dir.y * len};
  // Box2D needs a ray with some length. At distance 0 only colliders holding the origin are
  // reported.
  if (len > 0) {
    RayAdaptor r([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) {
      Collider2D* c = PhysicsWorld2D::ColliderOf(f);
      if (!PhysicsWorld2D::Usable(c, layerMask)) return -1.0f;
      auto it = best.find(c);
      // Several fixtures of one collider may be hit in any order, so the nearest wins: with len
      // 10, a fraction of 0.25 is 2.5 units. A collider holding the origin already has distance 0
      // and keeps that entry.
      if (it == best.end() || fraction * len < it->second.distance)
        best[c] = {c, {p.x, p.y}, {n.x, n.y}, fraction * len, fraction};
      return 1.0f;  // keep going: every collider on the ray
    });
    w.world().RayCast(&r, p1, p2);
  }
  std::vector<std::pair<uint64_t, RaycastHit2D>> hits;
  for (auto& [c, h] : best) hits.push_back({c->serial_, h});
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

// Treats each collider as a flat shape at its own z, finds where the 3D ray crosses that depth and
// tests the crossing point in 2D. This suits picking with a camera ray.
std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  if (glm::length(ray.direction) < 1e-9f) return out;
  Vector3 dir = glm::normalize(ray.direction);
  auto& w = PhysicsWorld2D::Get();
  w.Sync(false);
  std::vector<std::pair<uint64_t, RaycastHit2D>> hits;
  // Each collider may have its own depth and so its own crossing point, which is why they are
  // visited one by one instead of through a box query.
  for (Collider2D* c : w.colliders()) {
    if (!PhysicsWorld2D::Usable(c, layerMask)) continue;
    float z = c->worldZ();
    float t;
    if (std::fabs(dir.z) < 1e-9f) {
      if (std::fabs(ray.origin.z - z) > 1e-6f) continue;
      t = 0;  // a ray in the collider's plane only counts at its origin
    } else {
      // From z = -10 looking along +z, a collider at z = 2 is crossed at t = 12. For a slanted ray
      // t is still the distance along the ray, as dir has unit length.
      t = (z - ray.origin.z) / dir.z;
    }
    // A negative t means the collider's plane is behind the ray's origin.
    if (t < 0 || t > distance) continue;
    Vector3 p = ray.origin + dir * t;
    bool inside = false;
    for (b2Fixture* f : c->fixtures_) inside = inside || f->TestPoint({p.x, p.y});
    // Such hits carry no surface normal, and their fraction stays 0; only the distance tells them
    // apart.
    if (inside) hits.push_back({c->serial_, {c, {p.x, p.y}, {0, 0}, t, 0}});
  }
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  // The first hit is the nearest along the ray; an empty result converts to a hit without a
  // collider.
  auto all = GetRayIntersectionAll(ray, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
