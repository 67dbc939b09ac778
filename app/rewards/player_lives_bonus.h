#pragma once
// The small helpers around the lives counter: the bonus button action that grants two lives,
// and the "get lives" canvas it can be opened from.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::rewards {

class HealthnBonus : public engine::Behaviour {
  KL_COMPONENT(HealthnBonus, engine::Behaviour)

 public:
  static constexpr int BonusLives = 2;

  // Through the counter when there is one; otherwise straight into the stored count.
  void GetLifes();

  static void Reflect(engine::Reflector<HealthnBonus>& r);
};

class GetLifesCanvas : public engine::Behaviour {
  KL_COMPONENT(GetLifesCanvas, engine::Behaviour)

 public:
  // The canvas that woke last.
  static inline engine::Ref<GetLifesCanvas> Instance;

  void Awake() override { Instance = this; }
  // Shows the canvas's object.
  void Enable();

  static void Reflect(engine::Reflector<GetLifesCanvas>& r);
};

}  // namespace app::rewards
