#pragma once
// The wheel: a spin turns it for five seconds along its speed curve, one full turn more than the
// way from the object under the pointer to an unanswered one drawn at random.
#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace games::scene::spinning_wheel {

// Degrees a spin turns: a full turn plus the steps from `current` back to `target` on a wheel of
// `objectCount` objects. No objects: no turn at all.
float SpinAngle(int objectCount, int current, int target);

class SpinningWheelController : public engine::Behaviour {
  KL_COMPONENT(SpinningWheelController, engine::Behaviour)

 public:
  engine::AnimationCurve _spinAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  bool _isSpinning = false;
  float _anglePerItem = 0;
  int _randomTime = 5;
  float _timer = 0;
  int _itemNumber = 0;
  float _maxAngle = 0;
  float _startAngle = 0;

  void Start() override;
  void FixedUpdate() override;
  void Spin();

  static void Reflect(engine::Reflector<SpinningWheelController>& r);
};

}  // namespace games::scene::spinning_wheel
