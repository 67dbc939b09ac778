#pragma once
// A sideways shake of 0.9 s added to a wrongly tapped picture; at its end the picture is back
// where it was, the game's pictures take taps again and the component removes itself.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"

namespace games::tasks::option_games {

class OptionGamesManager;

class ShakeObject : public engine::Behaviour {
  KL_COMPONENT(ShakeObject, engine::Behaviour)

 public:
  static constexpr float kDuration = 0.9f;

  engine::Vector3 startPosition;
  float animTime = 0;
  engine::AnimationCurve _animationCurve;
  bool isShaking = false;

  void Start() override;
  void Update() override;
  // Shakes, then lets the manager's current game take taps again.
  void Shake(OptionGamesManager* manager);
  void Shake();

  static void Reflect(engine::Reflector<ShakeObject>&) {}

 private:
  engine::Ref<OptionGamesManager> manager_;
  int game_ = -1;  // the game whose pictures it re-enables
  bool started_ = false;
};

}  // namespace games::tasks::option_games
