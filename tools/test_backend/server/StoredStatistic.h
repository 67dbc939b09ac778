#pragma once

#include <string>

namespace test_backend {

// A lesson result as the backend stored it.
struct StoredStatistic {
  int playerId = 0;
  int exerciseId = 0;
  std::string createdDate;
  int spentTime = 0;
  int score = 0;
  bool isRight = false;
};

}  // namespace test_backend
