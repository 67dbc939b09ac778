/*
 * Lets a cover's fade run on when its curve has no keys or its image is missing.
 */
#include "core/shell/cover_fade.h"

#include "engine/core/log.h"

namespace core::shell {

const engine::AnimationCurve& UsableCurve(const engine::AnimationCurve& curve, const char* owner) {
  // Static, because callers keep the returned reference across frames.
  static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  if (curve.length() > 0) return curve;
  engine::Log::Errorf("{}: fade curve has no keys; fading linearly", owner);
  return linear;
}

void SetOpacity(engine::Image* image, float alpha) {
  if (image) image->color.a = alpha;
}

}  // namespace core::shell
