// A "rewardedVideo" advert watched to the end fills the lives counter; a fresh engine (tests)
// starts without a counter.
#include "app/rewards/player_lives.h"
#include "app/rewards/player_lives_bonus.h"
#include "core/ads/advertisement_controller.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::rewards {
namespace {

const bool kWired = [] {
  core::ads::AdvertisementController::addLife = [](int lives) {
    if (PlayerLives::Instance)
      PlayerLives::Instance->AddLife(lives);
    else
      engine::Log::Warning("advertising: no lives counter to reward");
  };
  engine::Runtime::AddResetHook([] {
    PlayerLives::Instance = nullptr;
    GetLifesCanvas::Instance = nullptr;
  });
  return true;
}();

}  // namespace
}  // namespace app::rewards
