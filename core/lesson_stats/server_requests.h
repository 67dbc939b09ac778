#pragma once
// The end-of-lesson report. A post hands the run to the statistics outbox (a small file, so it
// survives a failed post and a restart) and clears the running statistics at once, so the run
// can neither be posted twice nor lose points to a later post. The outbox sends its runs one at
// a time, oldest first, whenever a post is made and whenever the backend answers any request;
// a run leaves it once the backend took it (a "Success", or a 2xx reply that cannot be read).
#include <cstdint>

#include "engine/async/task.h"

namespace core::lesson_stats {

class ServerRequests {
 public:
  static constexpr const char* ExerciseIdKey = "exerciseId";
  // A run the backend refused this many times is given up (logged), so it cannot hold back the
  // runs after it for good.
  static constexpr int kMaxRefusals = 5;

  // Started and not awaited: returns at its first wait. showLootbox asks for the lootbox offer.
  static void PostStatistics(bool showLootbox);
  // The same procedure, for callers (tests) that wait for its end (the outbox's send included).
  static engine::Task<void> PostStatisticsAsync(bool showLootbox);
  // Sends what the outbox holds; one send at a time (a second call while one runs returns at once).
  static engine::Task<void> SendPendingAsync();
  static bool Sending() { return sending_; }

  // Tests: forgets a send under way.
  static void Reset();

 private:
  static engine::Task<void> SendLoop(std::uint64_t generation);
  static inline bool sending_ = false;
  static inline std::uint64_t generation_ = 1;
};

}  // namespace core::lesson_stats
