#pragma once
// A full-screen cover that starts opaque and fades in and out over its duration.
#include <memory>

#include "engine/core/component.h"
#include "frameworks/utility/animate.h"

namespace frameworks::sequencers {

class AnimFade : public engine::Behaviour {
  KL_COMPONENT(AnimFade, engine::Behaviour)

 public:
  float duration = 0.5f;

  void Awake() override;
  void In();
  void Out();

  static void Reflect(engine::Reflector<AnimFade>& r);

 private:
  utility::Animate& Anim();
  std::unique_ptr<utility::Animate> _anim;
};

}  // namespace frameworks::sequencers
