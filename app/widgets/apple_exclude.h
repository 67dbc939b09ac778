#pragma once
// Keeps its object out of iPhone/iPad builds: destroyed there when created.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::widgets {

class AppleExclude : public engine::Behaviour {
  KL_COMPONENT(AppleExclude, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<AppleExclude>&) {}
};

}  // namespace app::widgets
