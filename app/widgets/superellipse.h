#pragma once
// The superellipse y = b * (1 - (x / a)^n)^(1 / n), in single precision like the shapes that use it.
#include <cmath>

namespace app::widgets {

inline float SuperellipseY(float x, float a, float b, float n) {
  float t = 1.0f - std::pow(x / a, n);
  if (t <= 0) return 0;  // rounding at the very edge must not give NaN
  return b * std::pow(t, 1.0f / n);
}

}  // namespace app::widgets
