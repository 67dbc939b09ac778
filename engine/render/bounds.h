/*
 * Box arithmetic for culling-style queries and growth: corners are derived from centre and
 * half-size, and growing goes through SetMinMax.
 */
#pragma once
// An axis-aligned box in world space, kept as centre and half-size.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  // A zero-size box at the origin, not an empty one: encapsulating points into it keeps the origin
  // inside, so start from the first point instead.
  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Needs lo <= hi on each axis, or Contains fails for every point. On one axis, 2 and 6 give
  // centre 4 and extent 2.
  void SetMinMax(Vector3 lo, Vector3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(Vector3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

}  // namespace engine
