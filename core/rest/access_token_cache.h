#pragma once
// The signed-in account's credentials, kept in the protected credential store between runs.
#include <memory>
#include <string>

#include "core/rest/account_models.h"
#include "engine/storage/credential_store.h"

namespace core::rest {

class AccessTokenCache {
 public:
  struct PrefsKey {
    static constexpr const char* Scheme = "Scheme";
    static constexpr const char* AccessToken = "AccessToken";
    static constexpr const char* RefreshToken = "RefreshToken";
    static constexpr const char* AccessTokenExpirationDateUtc = "AccessTokenExpirationDate";
  };
  static constexpr int AccessTokenExpirationSuspension = 600;  // seconds

  static std::string Scheme();
  static std::string AccessToken();
  static std::string RefreshToken();
  static bool HasAccessToken();
  // A missing or unreadable expiry counts as expired, so a refresh can repair it.
  static bool IsAccessTokenExpired();
  static void SetAuthorizationData(const AuthorizationData& authorizationData);
  // Forgets the credentials and drops the shared client's authorization header.
  static void ClearCache();

  // The process-wide store: the platform's protected store, made on first use; tests put an
  // engine::MemoryCredentialStore here. A new store takes over preference entries again.
  static void SetStore(std::unique_ptr<engine::CredentialStore> store);
  static engine::CredentialStore& Store();
};

}  // namespace core::rest
