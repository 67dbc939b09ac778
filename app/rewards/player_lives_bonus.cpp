/*
 * Grants the bonus lives through the live counter, or by adding to the stored count when no
 * counter exists, and lets a button show the canvas object.
 */
#include "app/rewards/player_lives_bonus.h"

#include "app/rewards/player_lives.h"
#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"

namespace app::rewards {

KL_REGISTER(HealthnBonus)
KL_REGISTER(GetLifesCanvas)

void HealthnBonus::GetLifes() {
  if (PlayerLives::Instance) {
    PlayerLives::Instance->AddLife(BonusLives);
    return;
  }
  // A missing count reads as 0, so the first bonus stores 2 and a second one 4.
  engine::PlayerPrefs::SetInt(PlayerLives::LivesCountKey, engine::PlayerPrefs::GetInt(PlayerLives::LivesCountKey, 0) + BonusLives);
  engine::PlayerPrefs::Save();
}

void GetLifesCanvas::Enable() { gameObject()->SetActive(true); }

void HealthnBonus::Reflect(engine::Reflector<HealthnBonus>& r) { r.Method("GetLifes", &HealthnBonus::GetLifes); }

void GetLifesCanvas::Reflect(engine::Reflector<GetLifesCanvas>& r) { r.Method("Enable", &GetLifesCanvas::Enable); }

}  // namespace app::rewards
