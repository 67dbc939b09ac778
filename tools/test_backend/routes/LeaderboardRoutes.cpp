/*
 * Answers one endpoint with a page of the player ranking. The query sorts every player and the
 * handler walks the whole result, since a row's place is known only by counting the rows before
 * it. Rows on the page are collected at once, while the signed-in player's row is kept aside and
 * appended at the end if the page missed it.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "tools/test_backend/routes/Input.h"
#include "tools/test_backend/routes/Router.h"
#include "tools/test_backend/routes/Routes.h"
#include "tools/test_backend/server/Backend.h"

namespace test_backend {

namespace {

constexpr int kMaxPageSize = 100;

// Holds a 64-bit sum at the int limits instead of letting it wrap: 3000000000 becomes 2147483647.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Every player ranked by summed score (higher first), then by less time spent, then by id.
// The page's rows come first; the caller's row follows when it is not among them.
Reply Leaderboard(Call& c) {
  const int page = RequireQueryInt(c.req, "page");
  const int size = RequireQueryInt(c.req, "pageSize");
  if (page < 1) throw BadRequest("Query parameter 'page' must be 1 or more");
  if (size < 1 || size > kMaxPageSize) throw BadRequest("Query parameter 'pageSize' must be from 1 to 100");
  auto q = c.backend.db.Prepare(
      "SELECT p.id, p.people_id, COALESCE(SUM(s.spent_time), 0) AS spent, COALESCE(SUM(s.score), 0) AS total "
      "FROM players p LEFT JOIN statistics s ON s.player_id = p.id GROUP BY p.id "
      "ORDER BY total DESC, spent ASC, p.id ASC");
  Json rows = Json::array();
  Json own;
  // Computed in 64 bits because a large page times the size can overflow int. Page 3 of size 20
  // gives first 40, so zero-based positions 40 to 59 are kept and reported as places 41 to 60.
  const std::int64_t first = static_cast<std::int64_t>(page - 1) * size;
  std::int64_t position = 0;
  while (q.Step()) {
    const bool inPage = position >= first && position < first + size;
    ++position;
    const bool mine = q.Int(0) == c.playerId;
    if (!inPage && !mine) continue;
    Json row;
    row["playerId"] = q.Int(0);
    row["peopleId"] = q.Int(1);
    row["spentTime"] = ClampToInt(q.Int(2));
    row["score"] = ClampToInt(q.Int(3));
    row["playerPosition"] = ClampToInt(position);
    row["currentPlayer"] = mine;
    if (inPage) rows.push_back(std::move(row));
    else own = std::move(row);
  }
  if (!own.is_null()) rows.push_back(std::move(own));
  return Ok(std::move(rows));
}

}  // namespace

void AddLeaderboardRoutes(Router& r) {
  r.Get("/leaderboard/contest/player/", "leaderboard/contest/player", {DataKind::List, true, false}, Leaderboard);
}

}  // namespace test_backend
