#pragma once
// Pop-in and pop-out of an object's local scale.
#include "frameworks/stages/tween_animation.h"

namespace frameworks::stages {

// From zero to the object's authored local scale: the scale it has when played, unless a pop
// of this object shrank it to nothing or is still running; then the scale it woke with or
// had at its last such play. So a pop-in after a pop-out shows the object again.
class PopupStartAnimation : public TweenAnimation<IStartAnimation> {
  KL_COMPONENT(PopupStartAnimation, engine::Behaviour)

 public:
  PopupStartAnimation() : TweenAnimation(engine::Ease::OutBack) {}
  void Awake() override;
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<PopupStartAnimation>& r);

 private:
  engine::Vector3 authoredScale_{1, 1, 1};
  engine::Vector3 endScale{1, 1, 1};
};

// From the current local scale to zero.
class PopupEndAnimation : public TweenAnimation<IEndAnimation> {
  KL_COMPONENT(PopupEndAnimation, engine::Behaviour)

 public:
  PopupEndAnimation() : TweenAnimation(engine::Ease::InBack) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<PopupEndAnimation>& r);
};

}  // namespace frameworks::stages
