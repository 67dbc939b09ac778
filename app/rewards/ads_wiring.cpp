// The advertising wrapper reaches the lootbox, the wheel and the toast from here, so the core
// service never depends on the app.
#include "app/rewards/fortune_wheel_manager.h"
#include "app/rewards/lootbox_controller.h"
#include "app/rewards/player_score.h"
#include "core/ads/advertisement_controller.h"
#include "core/shell/toaster.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::rewards {
namespace {
using core::ads::AdvertisementController;

// The lambda does its work while this constant is initialised; the bool only gives it a place to
// run.
const bool kWired = [] {
  AdvertisementController::openLootBox = [] {
    // Current is looked up on each call, not when wiring, since no lootbox need exist yet.
    if (LootboxController::Current)
      LootboxController::Current->OpenLootBox();
    else
      engine::Log::Warning("advertising: no lootbox to open");
  };
  AdvertisementController::turnWheel = [] {
    if (FortuneWheelManager::Current)
      FortuneWheelManager::Current->TurnWheel();
    else
      engine::Log::Warning("advertising: no fortune wheel to turn");
  };
  AdvertisementController::findLootboxes = [] {
    std::vector<engine::GameObject*> found;
    // Objects already marked for destruction are still found by the search, so they are filtered
    // out here.
    for (LootboxController* c : engine::GameObject::FindObjectsOfType<LootboxController>(true))
      if (!c->pendingDestroy()) found.push_back(c->gameObject());
    return found;
  };
  // A handler set earlier is kept; the toast is only the default.
  if (!AdvertisementController::showMessage)
    AdvertisementController::showMessage = [](const std::string& text) {
      core::shell::Toaster::ShowMessage(text, core::shell::Toaster::Position::Bottom, core::shell::Toaster::Time::OneSecond);
    };
  // These static pointers outlive the objects they name, so a reset clears them before a new run
  // can follow a stale one.
  engine::Runtime::AddResetHook([] {
    LootboxController::Current = nullptr;
    FortuneWheelManager::Current = nullptr;
    PlayerScore::Instance = nullptr;
  });
  return true;
}();
}  // namespace
}  // namespace app::rewards
