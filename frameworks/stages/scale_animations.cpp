/*
 * Grows an object from zero to full size and shrinks it back to zero with tweens. The pop-in looks
 * at the pop-out on the same object to decide whether the current scale can be taken as the full
 * size.
 */
#include "frameworks/stages/scale_animations.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace frameworks::stages {

KL_REGISTER(PopupStartAnimation)
KL_REGISTER(PopupEndAnimation)

void PopupStartAnimation::Awake() { authoredScale_ = transform()->localScale(); }

void PopupStartAnimation::PlayAnimation() {
  const engine::Vector3 now = transform()->localScale();
  const auto* out = GetComponent<PopupEndAnimation>();
  // Must be read before the completion flag is reset: on a replay played_ is already true, so the
  // reset alone would make Playing() true and a newly set scale would be ignored.
  const bool popped = glm::length(now) < 1e-6f || Playing() || (out && out->Playing());
  if (!popped) authoredScale_ = now;
  SetAnimationCompleted(false);
  endScale = authoredScale_;
  transform()->setLocalScale(engine::Vector3(0));
  Track(engine::Tweens::Scale(transform(), endScale, duration).SetEase(easeType));
}

void PopupEndAnimation::PlayAnimation() {
  SetAnimationCompleted(false);
  Track(engine::Tweens::Scale(transform(), engine::Vector3(0), duration).SetEase(easeType));
}

void PopupStartAnimation::Reflect(engine::Reflector<PopupStartAnimation>& r) { ReflectCommon(r); }

void PopupEndAnimation::Reflect(engine::Reflector<PopupEndAnimation>& r) { ReflectCommon(r); }

}  // namespace frameworks::stages
