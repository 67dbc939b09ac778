#include "frameworks/stages/scale_animations.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace frameworks::stages {

KL_REGISTER(PopupStartAnimation)
KL_REGISTER(PopupEndAnimation)

void PopupStartAnimation::PlayAnimation() {
  SetAnimationCompleted(false);
  endScale = transform()->localScale();
  transform()->setLocalScale(engine::Vector3(0));
  Track(engine::Tweens::Scale(transform(), endScale, duration).SetEase(easeType));
}

void PopupEndAnimation::PlayAnimation() {
  SetAnimationCompleted(false);
  Track(engine::Tweens::Scale(transform(), engine::Vector3(0), duration).SetEase(easeType));
}

}  // namespace frameworks::stages
