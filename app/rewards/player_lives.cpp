/*
 * Keeps a lives count across sessions while the label shows the unlimited sign whatever the count
 * is. Awake starts from the full count and launches Restore, which waits for the profile, and for
 * the same player as last time reads the stored count and adds what the elapsed time has earned.
 * OnDisable writes the count and the time back, and the next Restore works from these. AddLife and
 * CheckLives touch the label and the count in memory, not the store.
 */
#include "app/rewards/player_lives.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "app/profile/player_profile.h"
#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/text/date_formats.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace app::rewards {

KL_REGISTER(PlayerLives)

using engine::PlayerPrefs;
using Profile = app::profile::PlayerProfile;

// Writes the general date form that Restore parses back, so the two must change together.
std::string PlayerLives::UtcNowText() {
  auto now = engine::text::DateTime::FromSysTime(engine::Time::UtcNow(), engine::text::DateKind::Utc);
  return now ? engine::text::FormatGeneralDate(*now) : std::string();
}

void PlayerLives::Awake() {
  Instance = this;
  livesCount = MaxLivesCount;
  StartRoutine([this] { return Restore(); });
}

engine::Task<void> PlayerLives::Restore() {
  // No time limit: the counter keeps its editor text until a profile arrives.
  co_await engine::WaitUntil([] { return Profile::Profile.has_value(); });
  const int playerId = Profile::Profile->playerId;
  // For another player the stored count and time are not read, and livesCount stays as it is in
  // memory. The id is replaced further down, once this comparison is done.
  if (playerId == PlayerPrefs::GetInt(LastPlayerIdKey, 0)) {
    if (PlayerPrefs::HasKey(LivesCountKey)) livesCount = PlayerPrefs::GetInt(LivesCountKey, livesCount);
    engine::Log::Info("lives" + std::to_string(livesCount));
    if (PlayerPrefs::HasKey(LastReplenishTimeKey)) {
      const std::string stored = PlayerPrefs::GetString(LastReplenishTimeKey);
      // An unreadable time skips only the time bonus; the count read above stays in force.
      if (auto then = engine::text::ParseGeneralDate(stored)) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow() - then->ToSysTime()).count();
        // Truncated toward zero both times; a time in the future takes lives away.
        const long long restored = static_cast<long long>(elapsed) / LifeReplenishTime;
        // With 3000 s elapsed, 3000 / 1200 gives 2, so a stored 3 becomes 5. The sum is made in
        // long long and clamped to the int range, so a very old date cannot overflow the cast;
        // MaxLivesCount is no limit here.
        livesCount = static_cast<int>(std::clamp<long long>(livesCount + restored, INT_MIN, INT_MAX));
      } else {
        engine::Log::Warningf("lives: the stored {} '{}' is unreadable; nothing restored", LastReplenishTimeKey, stored);
      }
    }
    engine::Log::Info("lives" + std::to_string(livesCount));
  }
  CheckLives();
  // Moves the mark to now, so the same elapsed time is not counted again; a part of a life, such
  // as 600 s left over from 3000, is dropped.
  PlayerPrefs::SetString(LastReplenishTimeKey, UtcNowText());
  PlayerPrefs::SetInt(LastPlayerIdKey, playerId);
  PlayerPrefs::Save();
}

void PlayerLives::OnDisable() {
  // Count and time are written as a pair, because Restore measures the time earned from the moment
  // the count was stored.
  PlayerPrefs::SetString(LastReplenishTimeKey, UtcNowText());
  PlayerPrefs::SetInt(LivesCountKey, livesCount);
  PlayerPrefs::Save();
}

void PlayerLives::AddLife(int /*lives*/) {
  // Lives are unlimited: any reward fills the counter.
  if (livesCountLabel) livesCountLabel->setText(Unlimited);
  livesCount = MaxLivesCount;
  CheckLives();
}

void PlayerLives::CheckLives() {
  if (!livesCountLabel) return;
  // Written only when the text differs, so repeated calls leave the label alone.
  if (livesCountLabel->text() != Unlimited) livesCountLabel->setText(Unlimited);
}

void PlayerLives::Reflect(engine::Reflector<PlayerLives>& r) {
  r.Field("livesCount", &PlayerLives::livesCount);
  r.Field("livesCountLabel", &PlayerLives::livesCountLabel);
  r.Field("addLifeButton", &PlayerLives::addLifeButton);
  r.Field("addLifeIcon", &PlayerLives::addLifeIcon);
  r.Field("replenishTimeLabel", &PlayerLives::replenishTimeLabel);
  r.Method("AddLife", &PlayerLives::AddLife);
  r.Method("SpendLife", &PlayerLives::SpendLife);
  r.Method("CheckLives", &PlayerLives::CheckLives);
}

}  // namespace app::rewards
