/*
 * Fires the opening trigger on an animator found on this object or below, and reports to the
 * caller whether there was one.
 */
#include "app/rewards/lootbox_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"

namespace app::rewards {

KL_REGISTER(LootBoxAnimation)

bool LootBoxAnimation::PlayOpenAnimation() {
  auto* animator = GetComponentInChildren<engine::Animator>();
  if (!animator) {
    engine::Log::Errorf("LootBoxAnimation on {}: no animator to open", name());
    return false;
  }
  animator->SetTrigger(kOpenTrigger);
  return true;
}

}  // namespace app::rewards
