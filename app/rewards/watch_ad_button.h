#pragma once
// A button that asks the advertising wrapper to show its placement.
#include <string>

#include "engine/content/serialize.h"
#include "engine/core/component.h"

namespace app::rewards {

class WatchAdButton : public engine::Behaviour {
  KL_COMPONENT(WatchAdButton, engine::Behaviour)

 public:
  // One of "video", "rewardedVideo", "RouleteRewardedAd", "LootBoxRewardedAd".
  std::string adPlacement = "rewardedVideo";

  void Awake() override;
  void ShowAd();

  static void Reflect(engine::Reflector<WatchAdButton>& r);
};

// A button whose press does nothing.
class RewardedAdButton : public engine::Behaviour {
  KL_COMPONENT(RewardedAdButton, engine::Behaviour)

 public:
  void Awake() override;
  static void Reflect(engine::Reflector<RewardedAdButton>&) {}
};

}  // namespace app::rewards
