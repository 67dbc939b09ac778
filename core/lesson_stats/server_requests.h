#pragma once
// The end-of-lesson report. A post hands the run to the statistics outbox (a small file, so it
// survives a failed post, a restart and a sign-out) with the player who played it, and clears the
// running statistics at once, so the run can neither be posted twice nor lose points to a later
// post. The outbox sends the signed-in player's runs one at a time, oldest first, once a session
// is set, whenever a post is made and whenever the backend answers any request; runs of other
// players wait for their own sign-in. A run leaves it once the backend took it (a "Success", or a
// 2xx reply that cannot be read) or refused it for good (logged). While the signed-in player's
// runs wait, a timer retries with a growing pause.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/async/task.h"

namespace core::lesson_stats {

class ServerRequests {
 public:
  static constexpr const char* ExerciseIdKey = "exerciseId";
  // A run answered with another envelope status this many times is given up (logged), so it
  // cannot hold back the runs after it for good.
  static constexpr int kMaxRefusals = 5;
  // The retry timer's first pause; each failed retry doubles it up to the last.
  static constexpr std::int64_t kFirstRetryMs = 3000;
  static constexpr std::int64_t kLastRetryMs = 60000;

  // The signed-in player's id when a profile is loaded, without fetching; the profile module
  // sets it. A run is kept under this player.
  static inline std::function<std::optional<int>()> signedInPlayerId;

  // Started and not awaited: returns at its first wait. showLootbox asks for the lootbox offer.
  static void PostStatistics(bool showLootbox);
  // The same procedure, for callers (tests) that wait for its end (the outbox's send included).
  static engine::Task<void> PostStatisticsAsync(bool showLootbox);
  // Sends what the outbox holds; one send at a time (a second call while one runs returns at once).
  static engine::Task<void> SendPendingAsync();
  static bool Sending() { return sending_; }
  // The retry timer is waiting; its next pause.
  static bool RetryScheduled() { return retryScheduled_; }
  static std::int64_t RetryPauseMs() { return retryPauseMs_; }

  // Tests: forgets a send under way and the retry timer.
  static void Reset();

 private:
  // True when the signed-in player's runs are left and the backend was not reached.
  static engine::Task<bool> SendLoop(std::uint64_t generation);
  static void ScheduleRetry();
  static engine::Task<void> RetryAfterPause(std::uint64_t generation, std::int64_t pauseMs);
  static inline bool sending_ = false;
  static inline bool retryScheduled_ = false;
  static inline std::int64_t retryPauseMs_ = kFirstRetryMs;
  static inline std::uint64_t generation_ = 1;
};

}  // namespace core::lesson_stats
