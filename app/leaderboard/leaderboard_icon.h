#pragma once
// The launcher's badge with the player's place in the contest; the badge (the text's backing)
// stays hidden until a place is known.
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace app::leaderboard {

class LeaderboardIcon : public engine::Behaviour {
  KL_COMPONENT(LeaderboardIcon, engine::Behaviour)

 public:
  engine::Ref<engine::Text> text;

  void Start() override;
  engine::Task<void> UpdateLeaderboard();

  static void Reflect(engine::Reflector<LeaderboardIcon>& r);
};

}  // namespace app::leaderboard
