#include "app/leaderboard/leaderboard_icon.h"

#include <exception>
#include <string>

#include "core/rest/server_requests.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace app::leaderboard {

KL_REGISTER(LeaderboardIcon)

namespace {
// The badge is the text's backing (the text itself when the button holds it): shown only with a
// place in it.
void ShowBadge(engine::GameObject* button, engine::Text* text, bool shown) {
  if (!text) return;
  text->setEnabled(shown);
  engine::GameObject* badge = text->gameObject()->parent();
  if (badge && badge != button)
    if (auto* backing = badge->GetComponent<engine::Image>()) backing->setEnabled(shown);
}
}  // namespace

void LeaderboardIcon::Start() {
  ShowBadge(gameObject(), text.get(), false);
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
    if (row.currentPlayer && text && row.playerPosition > 0) {
      text->setText(std::to_string(row.playerPosition));
      ShowBadge(gameObject(), text.get(), true);
    }
}

void LeaderboardIcon::Reflect(engine::Reflector<LeaderboardIcon>& r) { r.Field("text", &LeaderboardIcon::text); }

}  // namespace app::leaderboard
