#pragma once
// A plane in world space and the point where a ray's line meets it.
#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace world::furniture {

struct Plane {
  engine::Vector3 normal{0, 1, 0};
  float distance = 0;  // along the normal from the origin, negated (n·p + d = 0 on the plane)

  Plane() = default;
  Plane(engine::Vector3 inNormal, engine::Vector3 inPoint)
      : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}

  // The signed distance along the ray to the plane, also behind the origin; false and 0 when the
  // ray runs parallel to it.
  bool Raycast(const engine::Ray& ray, float& enter) const {
    const engine::Vector3 dir = glm::normalize(ray.direction);
    const float along = glm::dot(dir, normal);
    const float from = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
};

struct PlaneExtensions {
  static engine::Vector3 RaycastPoint(const Plane& plane, const engine::Ray& ray) {
    float enter = 0;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
  }
};

}  // namespace world::furniture
