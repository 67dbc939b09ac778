/*
 * Issues, checks and renews login tokens kept in two database tables. Issue gives the caller the
 * plain tokens and stores their hashes, so later lookups hash the presented token and search for
 * that. Authenticate reads the access table, while Rotate spends a row of the refresh table and
 * calls Issue for a new pair. The caller passes in the current time.
 */
#include "tools/test_backend/auth/TokenService.h"

#include "tools/test_backend/auth/Crypto.h"
#include "tools/test_backend/server/Clock.h"
#include "tools/test_backend/store/Database.h"

namespace test_backend {

nlohmann::ordered_json TokenService::Issue(Database& db, int playerId, std::int64_t now) const {
  const std::string access = RandomHex(32);
  const std::string refresh = RandomHex(32);
  // Time and lifetimes are both in seconds: now = 1000 with a lifetime of 3600 gives 4600.
  const std::int64_t expiresAt = now + accessLifetime_;
  db.Prepare("INSERT INTO access_tokens(token_hash, player_id, expires_at) VALUES(?1, ?2, ?3)")
      .Bind(1, Sha256Hex(access)).Bind(2, playerId).Bind(3, expiresAt).Run();
  db.Prepare("INSERT INTO refresh_tokens(token_hash, player_id, expires_at) VALUES(?1, ?2, ?3)")
      .Bind(1, Sha256Hex(refresh)).Bind(2, playerId).Bind(3, now + refreshLifetime_).Run();
  nlohmann::ordered_json data;
  data["type"] = kScheme;
  data["accessToken"] = access;
  data["refreshToken"] = refresh;
  data["expiresAt"] = FormatIsoUtc(expiresAt);
  return data;
}

std::optional<int> TokenService::Authenticate(Database& db, std::string_view accessToken, std::int64_t now) const {
  if (accessToken.empty()) return std::nullopt;
  // The comparison is strict, so a token that expires at 4600 is already refused when now is 4600.
  auto q = db.Prepare("SELECT player_id FROM access_tokens WHERE token_hash = ?1 AND expires_at > ?2");
  q.Bind(1, Sha256Hex(accessToken)).Bind(2, now);
  if (!q.Step()) return std::nullopt;
  return static_cast<int>(q.Int(0));
}

std::optional<nlohmann::ordered_json> TokenService::Rotate(Database& db, std::string_view refreshToken,
                                                           std::int64_t now) const {
  if (refreshToken.empty()) return std::nullopt;
  const std::string hash = Sha256Hex(refreshToken);
  // Opened before the lookup so that checking the token, marking it used and storing the new pair
  // belong to one transaction. The early return below leaves without committing.
  Transaction tx(db);
  auto q = db.Prepare("SELECT player_id FROM refresh_tokens WHERE token_hash = ?1 AND used = 0 AND expires_at > ?2");
  q.Bind(1, hash).Bind(2, now);
  if (!q.Step()) return std::nullopt;
  const int playerId = static_cast<int>(q.Int(0));
  // Marking the row makes the used = 0 condition fail the next time the same token is presented.
  db.Prepare("UPDATE refresh_tokens SET used = 1 WHERE token_hash = ?1").Bind(1, hash).Run();
  auto pair = Issue(db, playerId, now);
  tx.Commit();
  return pair;
}

}  // namespace test_backend
