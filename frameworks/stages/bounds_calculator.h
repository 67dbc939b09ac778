#pragma once
// Measures an object with its children (for the slide animations), and small vector helpers.
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/bounds.h"

namespace frameworks::stages {

class BoundsCalculator {
 public:
  // UI rectangles: the object's and its direct children's rectangles scaled by the nearest
  // canvas; other objects: every renderer on and below among active objects, or a zero box at
  // the object's position when it has none.
  static engine::Bounds CalculateBounds(engine::Transform* transform);
};

class Vector3Extensions {
 public:
  static engine::Vector3 SeparateX(engine::Vector3 v) { return {v.x, 0, 0}; }
  static engine::Vector3 SeparateY(engine::Vector3 v) { return {0, v.y, 0}; }
  static engine::Vector3 SeparateZ(engine::Vector3 v) { return {0, 0, v.z}; }
};

}  // namespace frameworks::stages
