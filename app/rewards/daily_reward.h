#pragma once
// One slot of the daily reward series: its picture and the "claimed" mark.
#include "engine/content/serialize.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace app::rewards {

class DailyReward : public engine::Behaviour {
  KL_COMPONENT(DailyReward, engine::Behaviour)

 public:
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Image> rewardClaimedImage;

  // White picture and the mark shown.
  void MarkClaimed();
  // White picture.
  void MarkActive();

  static void Reflect(engine::Reflector<DailyReward>& r);
};

}  // namespace app::rewards
