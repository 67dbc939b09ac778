#pragma once
// 2D physics queries and world settings. Queries sync moved transforms first; layer masks
// test bit (1 << GameObject::layer()). Hits at one point are ordered by z (lowest first),
// ray hits by distance.
#include <limits>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // handle-guard: a query result, for the caller's call
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector2 gravity();
  static void setGravity(Vector2 g);
  // Pushes every moved transform to Box2D (queries and fixed steps do it themselves).
  static void SyncTransforms();

  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
  static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                  int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  // Fills at most results.size() colliders (the lowest z first); returns how many.
  static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                   int layerMask = DefaultRaycastLayers);
  // Every other collider whose shape overlaps this one's (touching edges count), lowest z
  // first; none while the collider is disabled or inactive.
  static std::vector<Collider2D*> OverlapColliderAll(Collider2D* collider, int layerMask = AllLayers);

  // Colliders containing the origin are hit at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  // 2D colliders met by a 3D ray (a camera ray), each at the plane z of its object; nearest first.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                         int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                         int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
