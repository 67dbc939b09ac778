#pragma once
// Shows "id: <peopleId>" of the shared profile once it is loaded.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::profile {

class PlayerIdLabel : public engine::Behaviour {
  KL_COMPONENT(PlayerIdLabel, engine::Behaviour)

 public:
  static constexpr const char* Format = "id: {}";

  void Start() override;

  static void Reflect(engine::Reflector<PlayerIdLabel>&) {}

 private:
  engine::Task<void> ShowId();
};

}  // namespace app::profile
