/*
 * Marks the slots of a daily series once, on waking, from a record supplied through a callback.
 * Without a record the slots keep the look they were given.
 */
#include "app/rewards/daily_reward_panel.h"

#include "app/rewards/player_score.h"
#include "engine/core/log.h"

namespace app::rewards {

KL_REGISTER(DailyRewardPanel)

void DailyRewardPanel::Awake() {
  const std::optional<core::rest::DailyRewardData> record = visitRecord ? visitRecord() : std::nullopt;
  if (!record) {
    engine::Log::Warning("DailyRewardPanel: no visit record of today; no slot marked");
    return;
  }
  // The record's coins value serves as the day number.
  MarkDay(record->coins);
}

void DailyRewardPanel::MarkDay(int n) {
  const int count = static_cast<int>(dailyRewards.size());
  if (n < 1 || n > count) engine::Log::Warningf("DailyRewardPanel: day {} is outside the {} slots", n, count);
  // Days count from 1 and the vector from 0. With n = 3 and 7 slots, 1 and 2 are claimed, 3 is
  // active and 4 to 7 stay untouched; an unset slot still takes up its day.
  for (int i = 1; i <= count; ++i) {
    DailyReward* slot = dailyRewards[static_cast<size_t>(i - 1)].get();
    if (!slot) continue;
    if (i < n)
      slot->MarkClaimed();
    else if (i == n)
      slot->MarkActive();
  }
}

void DailyRewardPanel::UpdateStars() {
  if (PlayerScore::Instance) PlayerScore::Instance->UpdateScore();
}

void DailyRewardPanel::Reflect(engine::Reflector<DailyRewardPanel>& r) {
  r.Field("dailyRewards", &DailyRewardPanel::dailyRewards);
  r.Method("UpdateStars", &DailyRewardPanel::UpdateStars);
}

}  // namespace app::rewards
