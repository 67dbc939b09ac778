#pragma once
// Keyed curves: cubic Hermite between keys, clamped to the first and last key outside them.
#include <stdexcept>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Flat tangents at both ends: value a + (b - a)(3s^2 - 2s^3).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Throws std::logic_error on a curve without keys (callers that read first/last keys rely on
  // at least one existing).
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  const Keyframe& operator[](size_t i) const { return keys_.at(i); }
  const Keyframe& FirstKey() const;
  const Keyframe& LastKey() const;
  void AddKey(const Keyframe& k);

  friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
