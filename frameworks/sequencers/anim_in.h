#pragma once
// The scene entry of one object: on its first frame it jumps to an entry state (offset, turned,
// scaled, coloured) and tweens back to where it was placed, optionally there and back again.
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"
#include "frameworks/utility/animate.h"

namespace frameworks::sequencers {

class AnimIn : public engine::Behaviour {
  KL_COMPONENT(AnimIn, engine::Behaviour)

 public:
  float _startDelay = 0;
  engine::Vector3 _fromMove{0, 0, 0};
  engine::Vector3 _fromRotate{0, 0, 0};
  float _fromScale = 1;
  float _duration = 1;
  bool _colorize = false;
  engine::Color _fromColor{1, 1, 1, 1};
  bool _pingPong = false;
  float _pingPongDelay = 0.5f;

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<AnimIn>& r);

 private:
  void Entry();
  void WayBack();
  std::unique_ptr<utility::Animate> _anim;
  engine::Ref<engine::Collider2D> _collider;
  engine::Vector3 _initialPosition{0, 0, 0};
  engine::Vector3 _initialRotation{0, 0, 0};
  engine::Color _initialColor{1, 1, 1, 1};
};

}  // namespace frameworks::sequencers
