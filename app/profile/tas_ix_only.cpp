/*
 * Hides its object at once, then lets the shared profile decide whether it comes back or is
 * destroyed.
 */
#include "app/profile/tas_ix_only.h"

#include "app/profile/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app::profile {

KL_REGISTER(TasIxOnly)

void TasIxOnly::Awake() {
  // Hidden before Decide starts: should Decide finish at once on a loaded profile, a later hide
  // would undo its result.
  gameObject()->SetActive(false);
  Decide(gameObject()).Forget();
}

engine::Task<void> TasIxOnly::Decide(engine::Ref<engine::GameObject> target) {
  try {
    co_await PlayerProfile::InitProfile();
  } catch (const std::exception& e) {
    engine::Log::Warningf("TasIxOnly: the profile could not be fetched: {}", e.what());
    co_return;
  }
  if (!target || !PlayerProfile::Profile) co_return;  // no profile: stays hidden
  if (PlayerProfile::Profile->isTasIx)
    target->SetActive(true);
  else
    engine::Destroy(target.get());
}

}  // namespace app::profile
