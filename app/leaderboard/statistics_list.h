#pragma once
// Lesson statistics as one JSON array text, an element per line.
#include <string>
#include <vector>

#include "core/rest/play_models.h"

namespace app::leaderboard {

class StatisticsList {
 public:
  explicit StatisticsList(std::vector<core::rest::StatisticData> list) : statistics(std::move(list)) {}
  std::string GetJsonString() const;

  std::vector<core::rest::StatisticData> statistics;
};

}  // namespace app::leaderboard
