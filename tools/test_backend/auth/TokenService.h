#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace test_backend {

class Database;

// Access and refresh tokens. Only their SHA-256 is stored; a refresh token is good for one use.
class TokenService {
 public:
  static constexpr std::string_view kScheme = "Bearer";

  TokenService(std::chrono::seconds accessLifetime, std::chrono::seconds refreshLifetime)
      : accessLifetime_(accessLifetime.count()), refreshLifetime_(refreshLifetime.count()) {}

  // A new pair as `AuthorizationData`.
  nlohmann::ordered_json Issue(Database& db, int playerId, std::int64_t now) const;
  // The player of an unexpired access token.
  std::optional<int> Authenticate(Database& db, std::string_view accessToken, std::int64_t now) const;
  // Spends the refresh token and issues a new pair; none when it is unknown, used or expired.
  std::optional<nlohmann::ordered_json> Rotate(Database& db, std::string_view refreshToken, std::int64_t now) const;

 private:
  std::int64_t accessLifetime_;
  std::int64_t refreshLifetime_;
};

}  // namespace test_backend
