#pragma once
// One leaderboard row; the player's own row is green and says "player" in place of the number.
#include <optional>

#include "core/rest/play_models.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace app::leaderboard {

class LeaderboardEntryView : public engine::Behaviour {
  KL_COMPONENT(LeaderboardEntryView, engine::Behaviour)

 public:
  static constexpr engine::Color PlayerColor{0.0f, 186.0f / 255.0f, 60.0f / 255.0f, 1.0f};  // #00BA3C

  std::optional<engine::Color> initialColor;
  engine::Ref<engine::Text> playerPositionLabel;
  engine::Ref<engine::Text> playerIdLabel;
  engine::Ref<engine::Text> playerScoreLabel;
  engine::Ref<engine::Text> playerSpentTimeLabel;

  void InitView(const core::rest::LeaderboardData& data);

  static void Reflect(engine::Reflector<LeaderboardEntryView>& r);
};

}  // namespace app::leaderboard
