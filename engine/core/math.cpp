/*
 * Converts hues and Euler angles, with Repeat as the shared wrapping step that brings hues and
 * degrees into one period.
 */
#include "engine/core/math.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps, then splits into six sectors. For h = 0.5, s = v = 1: sector 3, f = 0, giving {0,
  // 1, 1}.
  h = Repeat(h, 1.0f) * 6.0f;
  int i = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Quaternion EulerToQuaternion(const Vector3& d) {
  Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts first; QuaternionToEuler's formulas depend on this order.
  return qy * qx * qz;
}

float Repeat(float t, float length) {
  float r = t - std::floor(t / length) * length;
  // Rounding can lift a tiny negative t to exactly length, which must read as 0.
  return std::clamp(r, 0.0f, length) == length ? 0.0f : r;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&m](int row, int col) { return m[col][row]; };
  // Rounding may push the sine past 1, where asin gives NaN.
  float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Near 90 degrees of pitch, y and z turn about the same axis, so y takes the whole turn.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0;
  }
  auto norm = [](float rad) {
    float deg = Repeat(rad * kRad2Deg, 360.0f);
    // Snap float noise near a whole turn so 359.99998 reads back as 0.
    if (deg > 359.9995f) deg = 0;
    if (std::abs(deg - std::round(deg)) < 1e-4f) deg = std::round(deg);
    return deg;
  };
  return {norm(x), norm(y), norm(z)};
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine
