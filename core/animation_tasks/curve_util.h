#pragma once
// Small helpers shared by the tasks: the default curve, the curve's end keys, the frame time.
#include <optional>
#include <stdexcept>

#include "engine/core/curve.h"
#include "engine/time/time.h"

namespace core::animation_tasks {

// Ease-in-out from (0, 0) to (1, 1).
inline engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

// The curve itself; an absent curve or one without keys is an error of the run.
inline const engine::AnimationCurve& RequireCurve(const std::optional<engine::AnimationCurve>& curve) {
  if (!curve) throw std::invalid_argument("animation curve is missing");
  if (curve->length() == 0) throw std::invalid_argument("animation curve has no keys");
  return *curve;
}

// What a run reads from its curve when it begins.
struct CurveEnds {
  float firstTime = 0;
  float endTime = 0;
  float endValue = 0;
};
inline CurveEnds ReadEnds(const engine::AnimationCurve& c) {
  return {c.FirstKey().time, c.LastKey().time, c.LastKey().value};
}

// The game clock's frame time (scaled).
inline float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

}  // namespace core::animation_tasks
