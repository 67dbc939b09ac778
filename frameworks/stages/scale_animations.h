#pragma once
// Pop-in and pop-out of an object's local scale.
#include "frameworks/stages/tween_animation.h"

namespace frameworks::stages {

// From zero to the local scale the object has when played.
class PopupStartAnimation : public TweenAnimation<IStartAnimation> {
  KL_COMPONENT(PopupStartAnimation, engine::Behaviour)

 public:
  PopupStartAnimation() : TweenAnimation(engine::Ease::OutBack) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<PopupStartAnimation>& r) {
    ReflectCommon(r);
  }

 private:
  engine::Vector3 endScale{1, 1, 1};
};

// From the current local scale to zero.
class PopupEndAnimation : public TweenAnimation<IEndAnimation> {
  KL_COMPONENT(PopupEndAnimation, engine::Behaviour)

 public:
  PopupEndAnimation() : TweenAnimation(engine::Ease::InBack) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<PopupEndAnimation>& r) {
    ReflectCommon(r);
  }
};

}  // namespace frameworks::stages
