#pragma once
// An object offered to TAS-IX players only: hidden at once, shown again for a TAS-IX profile,
// destroyed for any other profile; with no profile it stays hidden.
#include "engine/async/task.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::profile {

class TasIxOnly : public engine::Behaviour {
  KL_COMPONENT(TasIxOnly, engine::Behaviour)

 public:
  void Awake() override;

  static void Reflect(engine::Reflector<TasIxOnly>&) {}

 private:
  // Not a routine of this component: the component's object is hidden while it waits.
  static engine::Task<void> Decide(engine::Ref<engine::GameObject> target);
};

}  // namespace app::profile
