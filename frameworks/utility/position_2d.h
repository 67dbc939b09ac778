/*
 * Holds an x and y pair, zero by default, which reflection exposes as two fields and code reads
 * through X and Y.
 */
#pragma once
// An editor-set 2D position.
#include "engine/content/serialize.h"
#include "engine/core/reflect.h"

namespace frameworks::utility {

struct Position2D {
  float _x = 0;
  float _y = 0;

  Position2D() = default;
  Position2D(float x, float y) : _x(x), _y(y) {}
  float X() const { return _x; }
  float Y() const { return _y; }

  static void Reflect(engine::Reflector<Position2D>& r) {
    r.Field("_x", &Position2D::_x);
    r.Field("_y", &Position2D::_y);
  }
};

}  // namespace frameworks::utility
