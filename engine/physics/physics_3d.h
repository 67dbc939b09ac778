#pragma once
// 3D queries and trigger messages. Triggers are found per fixed step between a trigger and
// any other collider when at least one side has a Rigidbody (static pairs never fire); exit
// also fires when either collider is disabled or destroyed.
#include <limits>
#include <vector>

#include "engine/physics/collider_3d.h"

namespace engine {

enum class QueryTriggerInteraction { Ignore = 0, Collide = 1 };

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Trigger volumes are not hit unless asked: the world is full of them.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Box and sphere colliders overlapping a world box.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion(1, 0, 0, 0),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion(1, 0, 0, 0),
                       int layerMask = AllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
  }
  static bool Overlaps(const Volume3D& a, const Volume3D& b);

  // Used by the colliders.
  static void Add(Collider* c);
  static void Remove(Collider* c, bool notify = true);  // no messages from destructors
  static void FixedStep();
};

}  // namespace engine
