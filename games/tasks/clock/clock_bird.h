#pragma once
// The bird of a clock task: hidden until the child sets the right time, then it pops up and back.
#include <optional>

#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "frameworks/utility/animate.h"

namespace games::tasks::clock {

class ClockBird : public engine::Behaviour {
  KL_COMPONENT(ClockBird, engine::Behaviour)

 public:
  void Awake() override;
  void Tweet();

  static void Reflect(engine::Reflector<ClockBird>&) {}

 private:
  std::optional<frameworks::utility::Animate> _anim;
};

}  // namespace games::tasks::clock
