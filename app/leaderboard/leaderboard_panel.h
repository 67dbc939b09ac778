#pragma once
// The leaderboard page: the first page of ten places in pre-placed rows, then, behind the
// delimiters, the player's own row when the backend appends it.
#include <cstdint>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app::leaderboard {

class LeaderboardEntryView;

class LeaderboardPanel : public engine::Behaviour {
  KL_COMPONENT(LeaderboardPanel, engine::Behaviour)

 public:
  static constexpr int PageRows = 10;

  std::vector<engine::Ref<LeaderboardEntryView>> leaderboardEntryViews;
  std::vector<engine::Ref<engine::GameObject>> leaderboardEntryDelimiters;

  void Awake() override;
  void OnEnable() override;
  // Rows shown by the latest fill that completed.
  int shownRows() const { return shownRows_; }

  static void Reflect(engine::Reflector<LeaderboardPanel>& r);

 private:
  engine::Task<void> Fill(std::uint64_t fetch);
  std::uint64_t latestFetch_ = 0;
  int shownRows_ = 0;
};

}  // namespace app::leaderboard
