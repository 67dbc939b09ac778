/*
 * Gives the engine its vector, colour, rectangle and angle types, mostly as thin layers over GLM.
 * Color and Rect are plain values whose operations return new values. The angle helpers build on
 * one another: LerpAngle steps along DeltaAngle, which wraps through Repeat.
 */
#pragma once
// Vector maths on GLM, with the engine's conventions: +X right, +Y up, +Z forward (into the
// screen), angles in degrees at the API.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

struct Color {
  // A default Color is opaque white, the neutral value for operator*.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    // Clamping t keeps the result between a and b, so this cannot extrapolate.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color HSVToRGB(float h, float s, float v);
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const Color& x, const Color& y) {
    // Exact float comparison: colours that differ by rounding alone are unequal.
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  Vector2 size() const { return {width, height}; }
  // Left and bottom edges count as inside, right and top do not, so a point on the edge shared by
  // two adjoining rects belongs to one. A rect of zero width or height contains nothing.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// Euler angles in degrees, applied as Z, then X, then Y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Read back in [0, 360) for each axis.
Vector3 QuaternionToEuler(const Quaternion& q);
// Wraps t into [0, length) for a positive length, negatives included: Repeat(-30, 360) is 330.
float Repeat(float t, float length);
// Shortest signed turn in degrees, in (-180, 180]: from 350 to 10 is 20, and from 10 to 350 is
// -20.
float DeltaAngle(float current, float target);
// Goes the short way round with t clamped to [0, 1]. The result is not wrapped: halfway from 350
// to 10 is 360.
float LerpAngle(float a, float b, float t);

}  // namespace engine
