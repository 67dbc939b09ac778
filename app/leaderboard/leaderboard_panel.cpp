/*
 * Collects the child rows once in Awake, then fetches the leaderboard each time the panel is
 * enabled and fills those rows by index. Every fetch carries a number, and Fill compares it with
 * the latest one after the wait, so replies may arrive in any order.
 */
#include "app/leaderboard/leaderboard_panel.h"

#include <exception>

#include "app/leaderboard/leaderboard_entry_view.h"
#include "core/rest/server_requests.h"
#include "engine/core/log.h"

namespace app::leaderboard {

KL_REGISTER(LeaderboardPanel)

void LeaderboardPanel::Awake() {
  leaderboardEntryViews.clear();
  for (auto* view : GetComponentsInChildren<LeaderboardEntryView>(true)) {
    leaderboardEntryViews.emplace_back(view);
    // Rows stay hidden until a reply fills them, so a failed first fetch shows none.
    view->gameObject()->SetActive(false);
  }
  for (const auto& d : leaderboardEntryDelimiters)
    if (d) d->SetActive(false);
}

void LeaderboardPanel::OnEnable() {
  // If the panel is enabled twice, fetch 1 no longer equals latestFetch_ (2) and its late reply is
  // dropped.
  const std::uint64_t fetch = ++latestFetch_;
  StartRoutine([this, fetch] { return Fill(fetch); });
}

engine::Task<void> LeaderboardPanel::Fill(std::uint64_t fetch) {
  core::rest::Jsend<std::optional<std::vector<core::rest::LeaderboardData>>> reply;
  try {
    reply = co_await core::rest::ServerRequests::GetLeaderboardAsync();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LeaderboardPanel: the leaderboard could not be fetched: ") + e.what());
    co_return;
  }
  // A reply overtaken by a later fetch, or without rows, leaves the panel as it is.
  if (fetch != latestFetch_ || !reply.data) co_return;
  const auto& rows = *reply.data;
  int shown = 0;
  for (size_t i = 0; i < leaderboardEntryViews.size(); ++i) {
    LeaderboardEntryView* view = leaderboardEntryViews[i].get();
    if (!view) continue;
    // With 4 rows in the reply, views 0 to 3 are filled and the rest hidden; rows beyond the last
    // view are not shown.
    const bool has = i < rows.size();
    if (has) {
      view->InitView(rows[i]);
      ++shown;
    }
    // Rows an earlier, longer reply filled are hidden, not left with stale places.
    view->gameObject()->SetActive(has);
  }
  // Eleven rows mean ten places plus the player's own, so the delimiters show; ten or fewer hide
  // them.
  const bool ownRowAppended = rows.size() == PageRows + 1;
  for (const auto& d : leaderboardEntryDelimiters)
    if (d) d->SetActive(ownRowAppended);
  shownRows_ = shown;
}

void LeaderboardPanel::Reflect(engine::Reflector<LeaderboardPanel>& r) {
  r.Field("leaderboardEntryDelimiters", &LeaderboardPanel::leaderboardEntryDelimiters);
}

}  // namespace app::leaderboard
