/*
 * Keeps the account's tokens and their expiry as text entries in one credential store. Reads and
 * writes both reach it through Migrated(), which first moves entries left in the preferences, once
 * per store. The store is created on first use unless SetStore supplied one.
 */
#include "core/rest/access_token_cache.h"

#include <array>
#include <chrono>

#include "core/rest/rest_client.h"
#include "engine/storage/credential_migration.h"
#include "engine/text/date_formats.h"
#include "engine/time/time.h"

namespace core::rest {

namespace {
struct StoreState {
  std::unique_ptr<engine::CredentialStore> store;
  bool migrated = false;
};
StoreState& State() {
  static StoreState s;
  return s;
}

// Both the take-over and ClearCache walk this list, so a new key has to be added here to be moved
// and deleted.
const std::array<std::string, 4>& Keys() {
  static const std::array<std::string, 4> keys{AccessTokenCache::PrefsKey::Scheme, AccessTokenCache::PrefsKey::AccessToken,
                                               AccessTokenCache::PrefsKey::RefreshToken,
                                               AccessTokenCache::PrefsKey::AccessTokenExpirationDateUtc};
  return keys;
}

// Every read goes through here, so the one-time take-over from the preferences comes first.
engine::CredentialStore& Migrated() {
  auto& st = State();
  engine::CredentialStore& store = AccessTokenCache::Store();
  if (!st.migrated) {
    // Set before the move, so it is tried once per store even if it throws.
    st.migrated = true;
    engine::MoveCredentialsFromPrefs(store, Keys());
  }
  return store;
}
}  // namespace

void AccessTokenCache::SetStore(std::unique_ptr<engine::CredentialStore> store) {
  // The previous store is destroyed here, which ends references obtained from Store(). A null
  // argument makes the next use create the platform's store.
  State().store = std::move(store);
  State().migrated = false;
}

engine::CredentialStore& AccessTokenCache::Store() {
  auto& st = State();
  if (!st.store) st.store = engine::CredentialStore::Create();
  return *st.store;
}

std::string AccessTokenCache::Scheme() { return Migrated().Get(PrefsKey::Scheme); }
std::string AccessTokenCache::AccessToken() { return Migrated().Get(PrefsKey::AccessToken); }
std::string AccessTokenCache::RefreshToken() { return Migrated().Get(PrefsKey::RefreshToken); }
bool AccessTokenCache::HasAccessToken() { return Migrated().Has(PrefsKey::AccessToken); }

bool AccessTokenCache::IsAccessTokenExpired() {
  const auto expiry = engine::text::ParseGeneralDate(Migrated().Get(PrefsKey::AccessTokenExpirationDateUtc));
  if (!expiry) return true;
  // Expiry is counted 600 seconds early: a token that ends at 12:00:00 still passes at 11:50:00
  // and is expired just after.
  const auto validUntil = expiry->ToSysTime() - std::chrono::seconds(AccessTokenExpirationSuspension);
  return std::chrono::time_point_cast<engine::text::Ticks>(engine::Time::UtcNow()) > validUntil;
}

void AccessTokenCache::SetAuthorizationData(const AuthorizationData& authorizationData) {
  // Taking over first keeps a later read from running the move on top of the values written here.
  engine::CredentialStore& store = Migrated();
  // The reader has already turned a zone-marked expiry into UTC; a zone-less one stays as written.
  store.Set(PrefsKey::Scheme, authorizationData.type.value_or(""));
  // An absent field is written as empty text, so the previous account's value does not remain.
  store.Set(PrefsKey::AccessToken, authorizationData.accessToken.value_or(""));
  store.Set(PrefsKey::RefreshToken, authorizationData.refreshToken.value_or(""));
  store.Set(PrefsKey::AccessTokenExpirationDateUtc, engine::text::FormatGeneralDate(authorizationData.expiresAt));
}

void AccessTokenCache::ClearCache() {
  engine::CredentialStore& store = Migrated();
  for (const auto& key : Keys()) store.Delete(key);
  RestClient::ClearAuthorization();
}

}  // namespace core::rest
