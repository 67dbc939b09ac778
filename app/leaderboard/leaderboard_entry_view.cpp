/*
 * Fills one row from a LeaderboardData record and recolours it according to whose record it is.
 * InitView may run again on the same row with another player's data, so it sets both the labels
 * and the background afresh on every call.
 */
#include "app/leaderboard/leaderboard_entry_view.h"

#include <string>

#include "core/localization/localization.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace app::leaderboard {

KL_REGISTER(LeaderboardEntryView)

namespace {
// The literals have static storage, so the returned pointer stays valid after the call.
const char* PlayerWord(core::localization::Locale locale) {
  using core::localization::Locale;
  switch (locale) {
    case Locale::Ru: return "Игрок";
    case Locale::Uz: return "O'yinchi";
    case Locale::En: return "Player";
  }
  return "";
}
}  // namespace

void LeaderboardEntryView::InitView(const core::rest::LeaderboardData& data) {
  // The row's background: the rounded picture on the row itself.
  auto* background = GetComponent<engine::Graphic>();
  // Taken once, before the first recolouring. Read again on a reused row, it could pick up the
  // player's green and keep it for other players.
  if (!initialColor && background) initialColor = background->color;
  if (playerPositionLabel) playerPositionLabel->setText(std::to_string(data.playerPosition));
  if (playerIdLabel) playerIdLabel->setText(std::to_string(data.peopleId));
  if (playerScoreLabel) playerScoreLabel->setText(std::to_string(data.score));
  if (playerSpentTimeLabel) playerSpentTimeLabel->gameObject()->SetActive(false);
  if (data.currentPlayer) {
    // Replaces the number written above; a row later reused for someone else gets its number back
    // there.
    if (playerIdLabel) playerIdLabel->setText(PlayerWord(core::localization::Localization::Instance().currentLocale));
    if (background) background->color = PlayerColor;
  } else if (background && initialColor) {
    background->color = *initialColor;
  }
}

void LeaderboardEntryView::Reflect(engine::Reflector<LeaderboardEntryView>& r) {
  r.Field("playerPositionLabel", &LeaderboardEntryView::playerPositionLabel)
      .Field("playerIdLabel", &LeaderboardEntryView::playerIdLabel)
      .Field("playerScoreLabel", &LeaderboardEntryView::playerScoreLabel)
      .Field("playerSpentTimeLabel", &LeaderboardEntryView::playerSpentTimeLabel);
}

}  // namespace app::leaderboard
