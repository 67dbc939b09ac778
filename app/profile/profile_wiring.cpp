// The statistics post keeps a run under the shared profile's player and sends the runs of that
// player, fetching the profile first when none is loaded; a fresh engine (tests) starts without
// a profile.
#include <optional>

#include "app/profile/player_profile.h"
#include "app/profile/player_photo.h"
#include "core/lesson_stats/lesson_statistic.h"
#include "core/lesson_stats/server_requests.h"
#include "engine/core/runtime.h"

namespace app::profile {
namespace {

engine::Task<std::optional<int>> SharedPlayerId() {
  co_await PlayerProfile::InitProfile();
  if (!PlayerProfile::Profile) co_return std::nullopt;
  co_return PlayerProfile::Profile->playerId;
}

const bool kWired = [] {
  core::lesson_stats::LessonStatistic::profileProvider = SharedPlayerId;
  core::lesson_stats::ServerRequests::signedInPlayerId = []() -> std::optional<int> {
    if (!PlayerProfile::Profile) return std::nullopt;
    return PlayerProfile::Profile->playerId;
  };
  engine::Runtime::AddResetHook([] {
    PlayerProfile::Reset();
    PlayerPhoto::defaultSprite = nullptr;
    PlayerPhoto::playerCachePhoto = nullptr;
  });
  return true;
}();

}  // namespace
}  // namespace app::profile
