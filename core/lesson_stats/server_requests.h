#pragma once
// The end-of-lesson report: sends the running lesson's statistics to the backend's
// "statistic" operation. A run is posted once: while its post is under way a second post of
// the same run (the exit button's after the end post) sends nothing; a failed post leaves the
// run sendable again; a late "Success" clears the statistics only while they still hold what
// it posted.
#include <cstdint>

#include "engine/async/task.h"

namespace core::lesson_stats {

class ServerRequests {
 public:
  static constexpr const char* ExerciseIdKey = "exerciseId";

  // Started and not awaited: returns at its first wait. showLootbox asks for the lootbox offer.
  static void PostStatistics(bool showLootbox);
  // The same procedure, for callers (tests) that wait for its end.
  static engine::Task<void> PostStatisticsAsync(bool showLootbox);

  // Tests: forgets a post under way.
  static void Reset() { postingRun_ = 0; }

 private:
  static void Release(std::uint64_t run);
  static inline std::uint64_t postingRun_ = 0;  // the run whose post is under way; 0: none
};

}  // namespace core::lesson_stats
