#pragma once
// A label that plays its short pop animation on request.
#include "engine/animation/legacy_animation.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class TimeExpiredLabel : public engine::Behaviour {
  KL_COMPONENT(TimeExpiredLabel, engine::Behaviour)

 public:
  static inline engine::Ref<TimeExpiredLabel> Instance;  // the label created last

  engine::Ref<engine::Animation> animation;

  void Awake() override;
  void Pop();

  static void Reflect(engine::Reflector<TimeExpiredLabel>& r);
};

}  // namespace app::widgets
