/*
 * Builds and samples keyed curves. The constructor and AddKey keep keys_ in time order, and
 * Evaluate relies on that order for its binary search and for clamping at both ends. The factory
 * functions only choose keys and tangents, so their shapes come out of the same cubic formula.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Equal times would give a zero-length span, so one key holding v0 is kept and v1 is dropped.
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
  // From (0, 0) to (2, 10) the slope is 5; using it as the tangent at both keys makes the cubic a
  // straight line.
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

const Keyframe& AnimationCurve::FirstKey() const {
  if (keys_.empty()) throw std::logic_error("AnimationCurve has no keys");
  return keys_.front();
}
const Keyframe& AnimationCurve::LastKey() const {
  if (keys_.empty()) throw std::logic_error("AnimationCurve has no keys");
  return keys_.back();
}

void AnimationCurve::AddKey(const Keyframe& k) {
  // A key at a time already in use goes after those present, so it shapes the curve from just
  // after that time.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const Keyframe& x) { return t < x.time; });
  keys_.insert(it, k);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) throw std::logic_error("AnimationCurve has no keys");
  if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Infinite tangents mean a step.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  // Position within the span, from 0 to 1. EaseInOut(0, 0, 1, 10) at 0.25 gives h01 = 0.15625 and
  // so 1.5625.
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 span.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
  if (a.keys_.size() != b.keys_.size()) return false;
  for (size_t i = 0; i < a.keys_.size(); ++i) {
    const auto& x = a.keys_[i];
    const auto& y = b.keys_[i];
    if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent || x.outTangent != y.outTangent) return false;
  }
  return true;
}

}  // namespace engine
