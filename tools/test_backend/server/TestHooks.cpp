/*
 * Sets up and reads back test state directly in the backend's tables, without going through HTTP
 * routes. Values enter the SQL as bound parameters, and a lookup that finds no row returns an
 * empty result instead of throwing. The caller's lock also keeps paired steps together, such as an
 * insert and the reading of its id.
 */
#include "tools/test_backend/server/TestHooks.h"

#include "tools/test_backend/server/Backend.h"

namespace test_backend::hooks {

int SeedParentLinkRequest(Backend& b, int playerId, const std::string& firstName, const std::string& lastName,
                          int peopleId) {
  // The state column is left out, so the table's default of 'pending' applies.
  b.db.Prepare("INSERT INTO relatives_requests(player_id, first_name, last_name, people_id) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, playerId).Bind(2, firstName).Bind(3, lastName).Bind(4, peopleId).Run();
  // This is the connection's latest insert, so another insert in between would yield the wrong id.
  return static_cast<int>(b.db.LastInsertId());
}

std::string ParentLinkState(Backend& b, int requestId) {
  auto q = b.db.Prepare("SELECT state FROM relatives_requests WHERE id = ?1");
  q.Bind(1, requestId);
  return q.Step() ? q.Text(0) : std::string();
}

std::vector<StoredStatistic> Statistics(Backend& b, int playerId) {
  // Columns are read below by position from 0, so the SELECT list and the reads must change
  // together.
  auto q = b.db.Prepare(
      "SELECT player_id, exercise_id, created_date, spent_time, score, is_right FROM statistics WHERE player_id = ?1 "
      "ORDER BY id");
  q.Bind(1, playerId);
  std::vector<StoredStatistic> out;
  while (q.Step()) {
    out.push_back({static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)), q.Text(2), static_cast<int>(q.Int(3)),
                   static_cast<int>(q.Int(4)), q.Int(5) != 0});
  }
  return out;
}

bool SetCoins(Backend& b, int playerId, int coins) {
  b.db.Prepare("UPDATE players SET coins = ?1 WHERE id = ?2").Bind(1, coins).Bind(2, playerId).Run();
  // changes() counts the rows the UPDATE matched, even if the value stayed the same: setting 50
  // over 50 still gives 1. It must directly follow the UPDATE on the same connection.
  auto q = b.db.Prepare("SELECT changes()");
  q.Step();
  return q.Int(0) > 0;
}

std::optional<int> Coins(Backend& b, int playerId) {
  auto q = b.db.Prepare("SELECT coins FROM players WHERE id = ?1");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return static_cast<int>(q.Int(0));
}

std::vector<int> OwnedItems(Backend& b, int playerId) {
  auto q = b.db.Prepare("SELECT item_id FROM player_items WHERE player_id = ?1 ORDER BY item_id");
  q.Bind(1, playerId);
  std::vector<int> out;
  while (q.Step()) out.push_back(static_cast<int>(q.Int(0)));
  return out;
}

void ConfigureFacebookToken(Backend& b, const std::string& token, const std::string& facebookId) {
  // Held in the Backend object rather than in SQLite; repeating a token replaces its id.
  b.facebookTokens[token] = facebookId;
}

void SetAppVersion(Backend& b, const std::string& version) {
  // name is the primary key, so a second call overwrites the stored version.
  b.db.Prepare("INSERT INTO settings(name, value) VALUES('appVersion', ?1) "
               "ON CONFLICT(name) DO UPDATE SET value = excluded.value")
      .Bind(1, version).Run();
}

std::optional<int> PlayerIdForLogin(Backend& b, const std::string& login) {
  // login is UNIQUE, so at most one row matches.
  auto q = b.db.Prepare("SELECT id FROM players WHERE login = ?1");
  q.Bind(1, login);
  if (!q.Step()) return std::nullopt;
  return static_cast<int>(q.Int(0));
}

}  // namespace test_backend::hooks
