#pragma once
// A half-line in world space: camera rays, 3D raycasts and 2D ray intersections.
#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // normalised by the queries
  Vector3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace engine
