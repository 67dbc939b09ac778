#pragma once
// A level's object that rides in from an offset when its level starts and on by another offset
// when it ends (world coordinates).
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"
#include "frameworks/tasks/level_event.h"
#include "frameworks/utility/animate.h"

namespace frameworks::sequencers {

class AnimLevelTrain : public engine::Behaviour, public tasks::ILevelEvent {
  KL_COMPONENT(AnimLevelTrain, engine::Behaviour)

 public:
  bool _onStart = true;
  float _startDelay = 0;
  bool _randomizeStartDelay = false;
  float _startDuration = 1;
  engine::Vector3 _fromMove{0, 0, 0};
  bool _onEnd = true;
  float _endDelay = 0;
  bool _randomizeEndDelay = false;
  float _endDuration = 1;
  engine::Vector3 _toMove{0, 0, 0};
  bool _colorFading = false;
  engine::Vector3 _initialPosition{0, 0, 0};

  void Awake() override;
  void OnLevelStart() override;
  void OnLevelEnd() override;

  static void Reflect(engine::Reflector<AnimLevelTrain>& r);

 private:
  utility::Animate& Anim();
  std::unique_ptr<utility::Animate> _anim;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace frameworks::sequencers
