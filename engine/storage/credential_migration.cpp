/*
 * Moves credentials key by key from the preferences into a credential store, then saves the
 * preferences once.
 */
#include "engine/storage/credential_migration.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace engine {

size_t MoveCredentialsFromPrefs(CredentialStore& store, std::span<const std::string> keys) {
  size_t moved = 0;
  for (const auto& key : keys) {
    if (!PlayerPrefs::HasKey(key)) continue;
    if (!store.Set(key, PlayerPrefs::GetString(key))) continue;
    // Must follow a successful Set, or a failed store would lose the credential.
    PlayerPrefs::DeleteKey(key);
    ++moved;
  }
  if (moved > 0) {
    PlayerPrefs::Save();
    Log::Infof("Moved {} credentials from the preferences into protected storage", moved);
  }
  return moved;
}

}  // namespace engine
