/*
 * Handles what a player does and earns: posted exercise results, daily visits, coins, lootbox
 * draws and roulette spins, plus the current app version. The handlers keep no state of their own;
 * they read and change rows through the shared backend and draw from its one random generator.
 * That generator is seeded once, so a draw depends on how many lootbox and roulette draws came
 * before it. They take no lock themselves and rely on the router holding it.
 */
#include <regex>

#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {

constexpr int kDailySeriesLength = 7;
constexpr int kDailyCoinsPerDay = 10;
constexpr int kLootboxMin = 1;
constexpr int kLootboxMax = 5;
constexpr int kRouletteSectors[] = {1, 2, 3, 4, 5, 6, 20};

Reply PostStatistic(Call& c) {
  const int playerId = RequireInt(c.body, "playerId");
  const int exerciseId = RequireInt(c.body, "exerciseId");
  const auto createdDate = RequireText(c.body, "createdDate");
  const int spentTime = RequireInt(c.body, "spentTime");
  const int score = RequireInt(c.body, "score");
  const bool isRight = RequireBool(c.body, "isRight");
  // Built once, on first use. Fixed-width fields from year down to second make the order of the
  // stored texts the order in time.
  static const std::regex kSortable(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})");
  if (!std::regex_match(createdDate, kSortable)) {
    throw BadRequest("Member 'createdDate' must read yyyy-MM-ddTHH:mm:ss");
  }
  // A player posts only their own results.
  if (playerId != c.playerId) return Refuse(403, "Member 'playerId' is not the signed-in player");
  c.backend.db
      .Prepare("INSERT INTO statistics(player_id, exercise_id, created_date, spent_time, score, is_right) "
               "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, playerId).Bind(2, exerciseId).Bind(3, createdDate).Bind(4, spentTime).Bind(5, score)
      .Bind(6, isRight).Run();
  return Ok();
}

// The first visit of a UTC day gets the next reward of the series; later visits that day get none.
Reply PostVisit(Call& c) {
  auto& b = c.backend;
  const auto now = b.clock.Now();
  const std::string today = FormatDateUtc(now);
  // UTC days always count 24 hours here, so subtracting 86400 seconds lands on the previous date.
  const std::string yesterday = FormatDateUtc(now - 24 * 3600);
  auto last = b.db.Prepare("SELECT visit_date, series_day FROM visits WHERE player_id = ?1 ORDER BY id DESC LIMIT 1");
  last.Bind(1, c.playerId);
  int day = 1;
  if (last.Step()) {
    // No data is set, so the envelope carries null, which tells a repeated visit from a rewarded
    // one.
    if (last.Text(0) == today) return Ok();
    // A visit yesterday continues the series and wraps after the last day: 3 % 7 + 1 = 4, and 7 %
    // 7 + 1 = 1. After a longer gap day stays 1.
    if (last.Text(0) == yesterday) day = static_cast<int>(last.Int(1)) % kDailySeriesLength + 1;
  }
  // The visit row and the coins belong together: a stored visit without its coins would block the
  // reward for the rest of the day. Day 4 adds 4 * 10 = 40 coins.
  Transaction tx(b.db);
  b.db.Prepare("INSERT INTO visits(player_id, visit_date, series_day) VALUES(?1, ?2, ?3)")
      .Bind(1, c.playerId).Bind(2, today).Bind(3, day).Run();
  const auto visitId = b.db.LastInsertId();
  b.db.Prepare("UPDATE players SET coins = coins + ?1 WHERE id = ?2")
      .Bind(1, day * kDailyCoinsPerDay).Bind(2, c.playerId).Run();
  tx.Commit();
  Json data;
  data["id"] = visitId;
  data["playerId"] = c.playerId;
  data["visitDate"] = today + "T00:00:00Z";
  data["coins"] = day;
  return Ok(std::move(data));
}

Reply AppVersion(Call& c) {
  auto q = c.backend.db.Prepare("SELECT value FROM settings WHERE name = 'appVersion'");
  Json data;
  // The literal is used only when the settings table has no such row.
  data["version"] = q.Step() ? q.Text(0) : std::string("1.0");
  return Ok(std::move(data));
}

Reply Coins(Call& c) {
  auto q = c.backend.db.Prepare("SELECT coins FROM players WHERE id = ?1");
  q.Bind(1, c.playerId);
  return Ok(q.Step() ? q.Int(0) : 0);
}

Reply Lootbox(Call& c) {
  auto& b = c.backend;
  // Both bounds are included, so the draw is 1 to 5. The same number is added to the player's
  // coins and returned.
  const int stars = std::uniform_int_distribution<int>(kLootboxMin, kLootboxMax)(b.random);
  b.db.Prepare("UPDATE players SET coins = coins + ?1 WHERE id = ?2").Bind(1, stars).Bind(2, c.playerId).Run();
  return Ok(stars);
}

Reply Spin(Call& c) {
  // Draws an index rather than a value, since the sectors are not consecutive. The upper bound is
  // inclusive, hence the minus one: seven sectors give indexes 0 to 6, each equally likely.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kRouletteSectors) - 1);
  return Ok(kRouletteSectors[pick(c.backend.random)]);
}

}  // namespace

void AddPlayRoutes(Router& r) {
  r.Post("/statistic", "statistic", {DataKind::None, true, true}, PostStatistic);
  r.Post("/playervisit", "playervisit", {DataKind::Object, true, true}, PostVisit);
  r.Get("/appversion/current", "appversion/current", {DataKind::Object, false, false}, AppVersion);
  r.Get("/player/coins", "player/coins", {DataKind::Int, true, false}, Coins);
  r.Get("/player/lootbox", "player/lootbox", {DataKind::Int, true, false}, Lootbox);
  r.Post("/roulette/spin", "roulette/spin", {DataKind::Int, true, true}, Spin);
}

}  // namespace test_backend
