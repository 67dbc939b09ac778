#pragma once
// Fade-in and fade-out of the colour alpha of the sprite renderer on the object, or of its UI
// graphic when it has no sprite renderer.
#include "frameworks/stages/tween_animation.h"

namespace frameworks::stages {

class FadeInStartAnimation : public TweenAnimation<IStartAnimation> {
  KL_COMPONENT(FadeInStartAnimation, engine::Behaviour)

 public:
  float fadeValue = 1;  // 0..1
  FadeInStartAnimation() : TweenAnimation(engine::Ease::OutBack) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<FadeInStartAnimation>& r);
};

class FadeOutEndAnimation : public TweenAnimation<IEndAnimation> {
  KL_COMPONENT(FadeOutEndAnimation, engine::Behaviour)

 public:
  FadeOutEndAnimation() : TweenAnimation(engine::Ease::InBack) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<FadeOutEndAnimation>& r);
};

}  // namespace frameworks::stages
