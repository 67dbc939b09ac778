#pragma once
// Slide-in from outside the camera view and slide-out to outside it. The off-view point is
// computed on the first play (against MiniGameCamera.Current) and reused afterwards.
#include "frameworks/stages/tween_animation.h"

namespace frameworks::stages {

enum class SlideInType { FromUp = 0, FromDown = 1, FromRight = 2, FromLeft = 3 };
enum class SlideOutType { Up = 0, Down = 1, Right = 2, Left = 3 };

class SlideInStartAnimation : public TweenAnimation<IStartAnimation> {
  KL_COMPONENT(SlideInStartAnimation, engine::Behaviour)

 public:
  SlideInType slideInType = SlideInType::FromUp;
  SlideInStartAnimation() : TweenAnimation(engine::Ease::OutQuart) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<SlideInStartAnimation>& r);

 private:
  void InitPositions();
  engine::Vector2 startPosition{0};
  engine::Vector2 endPosition{0};
};

class SlideOutEndAnimation : public TweenAnimation<IEndAnimation> {
  KL_COMPONENT(SlideOutEndAnimation, engine::Behaviour)

 public:
  SlideOutType slideOutType = SlideOutType::Up;
  SlideOutEndAnimation() : TweenAnimation(engine::Ease::InQuart) {}
  void PlayAnimation() override;
  static void Reflect(engine::Reflector<SlideOutEndAnimation>& r);

 private:
  void InitPositions();
  engine::Vector2 endPosition{0};
};

}  // namespace frameworks::stages
