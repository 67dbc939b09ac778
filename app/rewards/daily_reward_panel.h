#pragma once
// The daily reward window's slots: on wake, the days of the series already visited are marked
// claimed and today's slot active, from the visit record the 3D world registered ("playervisit").
#include <functional>
#include <optional>
#include <vector>

#include "app/rewards/daily_reward.h"
#include "core/rest/play_models.h"
#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::rewards {

class DailyRewardPanel : public engine::Behaviour {
  KL_COMPONENT(DailyRewardPanel, engine::Behaviour)

 public:
  // The world's visit record of today (set by the 3D world); unset or none: nothing is marked.
  static inline std::function<std::optional<core::rest::DailyRewardData>()> visitRecord;

  std::vector<engine::Ref<DailyReward>> dailyRewards;

  void Awake() override;
  // Slots 1 to n - 1 claimed, slot n active (n from 1). Outside the series: the slots that exist
  // of those are marked (logged), so a number past the end shows every slot claimed.
  void MarkDay(int n);
  void UpdateStars();

  static void Reflect(engine::Reflector<DailyRewardPanel>& r);
};

}  // namespace app::rewards
