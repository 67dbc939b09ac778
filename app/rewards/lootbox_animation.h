#pragma once
// The lootbox's opening animation: a trigger on the animator below it.
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::rewards {

class LootBoxAnimation : public engine::Behaviour {
  KL_COMPONENT(LootBoxAnimation, engine::Behaviour)

 public:
  static constexpr const char* kOpenTrigger = "Open";

  // Sets "Open" on the first animator on this object or below; false (logged) without one.
  bool PlayOpenAnimation();

  static void Reflect(engine::Reflector<LootBoxAnimation>&) {}
};

}  // namespace app::rewards
