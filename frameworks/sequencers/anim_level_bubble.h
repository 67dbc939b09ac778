#pragma once
// A level's object that grows from nothing when its level starts and shrinks away when it ends.
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"
#include "frameworks/tasks/level_event.h"
#include "frameworks/utility/animate.h"

namespace frameworks::sequencers {

class AnimLevelBubble : public engine::Behaviour, public tasks::ILevelEvent {
  KL_COMPONENT(AnimLevelBubble, engine::Behaviour)

 public:
  bool _onStart = true;
  float _startDelay = 0;
  bool _randomizeStartDelay = false;
  float _startDuration = 0.5f;
  bool _onEnd = true;
  float _endDelay = 0;
  bool _randomizeEndDelay = false;
  float _endDuration = 0.5f;
  bool _colorFading = true;

  void Awake() override;
  void OnLevelStart() override;
  void OnLevelEnd() override;

  static void Reflect(engine::Reflector<AnimLevelBubble>& r);

 private:
  utility::Animate& Anim();
  std::unique_ptr<utility::Animate> _anim;
  engine::Ref<engine::Collider2D> _collider;
};

}  // namespace frameworks::sequencers
