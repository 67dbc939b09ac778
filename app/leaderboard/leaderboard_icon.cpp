#include "app/leaderboard/leaderboard_icon.h"

#include <exception>
#include <string>

#include "core/rest/server_requests.h"
#include "engine/core/log.h"

namespace app::leaderboard {

KL_REGISTER(LeaderboardIcon)

void LeaderboardIcon::Start() {
  StartRoutine([this] { return UpdateLeaderboard(); });
}

engine::Task<void> LeaderboardIcon::UpdateLeaderboard() {
  core::rest::Jsend<std::optional<std::vector<core::rest::LeaderboardData>>> reply;
  try {
    // The leader, and the player's own row after it unless the player leads.
    reply = co_await core::rest::ServerRequests::GetLeaderboardAsync(1, 1);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LeaderboardIcon: the place could not be fetched: ") + e.what());
    co_return;
  }
  if (!reply.data) co_return;
  for (const auto& row : *reply.data)
    if (row.currentPlayer && text) text->setText(std::to_string(row.playerPosition));
}

}  // namespace app::leaderboard
