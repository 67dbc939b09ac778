// The launcher's lesson answers and lesson road, and the daily reward window, reach the world's
// dialogue and tracked quest from here, so that the launcher never depends on the world.
#include "app/launcher/launcher_v2.h"
#include "app/launcher/open_game.h"
#include "app/rewards/daily_reward_panel.h"
#include "world/dialogue/cutted_world_launcher.h"
#include "world/quests/tracking_quest.h"

namespace world::dialogue {
namespace {
const bool kWired = [] {
  app::launcher::OpenGame::advanceTrackedQuest = [] {
    if (quests::TrackingQuest* t = quests::TrackingQuest::Instance().get()) t->ChangeState();
  };
  app::launcher::OpenGame::closeWorldDialog = [] {
    if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) hub->CloseDialog();
  };
  app::launcher::LauncherV2::closeWorldDialog = [] {
    if (CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get()) hub->DeactivateDialog();
  };
  app::rewards::DailyRewardPanel::visitRecord = []() -> std::optional<core::rest::DailyRewardData> {
    CuttedWorldLauncher* hub = CuttedWorldLauncher::Instance().get();
    return hub ? hub->DailyReward : std::nullopt;
  };
  return true;
}();
}  // namespace
}  // namespace world::dialogue
