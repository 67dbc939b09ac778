/*
 * Joins the separately encoded statistics into one bracketed array text.
 */
#include "app/leaderboard/statistics_list.h"

#include "engine/json/wire_writer.h"

namespace app::leaderboard {

std::string StatisticsList::GetJsonString() const {
  std::string s = "[\n";
  for (const auto& st : statistics) s += engine::json::Encode(st) + "\n,";
  // Drops the comma after the last element; for an empty list it drops the opening newline
  // instead, giving "[]".
  s.pop_back();
  s += "]\n";
  return s;
}

}  // namespace app::leaderboard
