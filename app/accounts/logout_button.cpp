/*
 * Logout clears the player's local state in a fixed order, writes back the one preference that is
 * kept, and only then loads scene 0, so that scene starts from the cleared state.
 */
#include "app/accounts/logout_button.h"

#include "app/profile/player_profile.h"
#include "app/start_gate/authorization_ui.h"
#include "core/rest/access_token_cache.h"
#include "engine/device/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"

namespace app::accounts {

KL_REGISTER(LogoutButton)

void LogoutButton::Logout() {
  using app::start_gate::AuthorizationUI;
  // Read before DeleteAll, which removes the stored key with all the others.
  const bool termsAccepted = AuthorizationUI::IsTermsAccepted();
  // Also drops the shared authorization header, so the next child's requests go without it.
  core::rest::AccessTokenCache::ClearCache();
  engine::PlayerPrefs::DeleteAll();
  app::profile::PlayerProfile::ClearProfile();
  if (termsAccepted) engine::PlayerPrefs::SetString(AuthorizationUI::TermsAcceptedKey, "True");
  // Saved after the key is written back, so the deletion and the kept acceptance are stored
  // together.
  engine::PlayerPrefs::Save();
  engine::FacebookService& facebook = engine::Device::Facebook();
  if (facebook.IsInitialized() || facebook.IsLoggedIn()) facebook.LogOut();
  engine::SceneManager::LoadSceneAsync(0);
}

void LogoutButton::Reflect(engine::Reflector<LogoutButton>& r) { r.Method("Logout", &LogoutButton::Logout); }

}  // namespace app::accounts
