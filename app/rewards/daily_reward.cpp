/*
 * Marks a slot by turning its picture white and, once claimed, also showing a second image; either
 * image may be unset, and nothing here takes a mark back.
 */
#include "app/rewards/daily_reward.h"

#include "engine/core/game_object.h"

namespace app::rewards {

KL_REGISTER(DailyReward)

void DailyReward::MarkClaimed() {
  MarkActive();
  if (rewardClaimedImage) rewardClaimedImage->gameObject()->SetActive(true);
}

void DailyReward::MarkActive() {
  if (rewardImage) rewardImage->color = engine::Color::white();
}

void DailyReward::Reflect(engine::Reflector<DailyReward>& r) {
  r.Field("rewardImage", &DailyReward::rewardImage).Field("rewardClaimedImage", &DailyReward::rewardClaimedImage);
}

}  // namespace app::rewards
