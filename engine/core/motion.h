#pragma once
// Motion helpers of the world's camera and walkers: critically damped smoothing, signed angles,
// and the approximate vector equality that "has it stopped" tests use.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Moves `current` towards `target` like a critically damped spring; `velocity` carries the state.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = INFINITY) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 original = target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  if (len > maxChange && len > 0) change *= maxChange / len;
  target = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  Vector3 out = target + (change + temp) * e;
  // No overshoot past the goal.
  if (glm::dot(original - current, out - original) > 0) {
    out = original;
    velocity = (out - original) / std::max(deltaTime, 1e-6f);
  }
  return out;
}

// Degrees from `from` to `to`, signed by the turn about `axis`.
inline float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-15f || lt < 1e-15f) return 0;
  const float c = std::clamp(glm::dot(from, to) / (lf * lt), -1.0f, 1.0f);
  const float angle = std::acos(c) * kRad2Deg;
  const float s = glm::dot(axis, glm::cross(from, to));
  return s < 0 ? -angle : angle;
}

// Equal within the usual tolerance: squared distance below 1e-10.
inline bool ApproximatelyEqual(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

}  // namespace engine
