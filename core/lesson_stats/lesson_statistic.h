#pragma once
// The process-wide recorder of the running lesson: which catalogue lesson was opened, its
// points, whether any answer was right, when it started (game clock and local wall clock) and
// how long it has run. Kept in memory only. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/rest/play_models.h"
#include "engine/async/task.h"
#include "engine/text/date_time.h"

namespace core::lesson_stats {

class LessonStatistic {
 public:
  static inline int CurrentLessonId = 0;  // not touched by ResetStatistic
  static inline int Score = 0;
  static inline bool HasStart = false;
  static inline bool HasDuration = false;
  static inline float StartLessonGameTime = 0;  // game clock at the start stamp, seconds
  static inline float LessonGameDuration = 0;   // game-clock seconds from the start to the last duration stamp
  static inline engine::text::DateTime StartLessonTime{};  // local wall clock of the start stamp
  static inline bool IsRight = false;

  // The shared profile's player id, fetching the profile when none is loaded
  // (PlayerProfile.InitProfile); none when no profile can be had. The profile module sets it.
  static inline std::function<engine::Task<std::optional<int>>()> profileProvider;

  static void SetCurrentLessonId(int lessonId);
  // Resets, then stamps the start on both clocks: a new run.
  static void SetStartLessonTime();
  // Adds to the score and logs "Score: <total>". Points of a run that has no start stamp give
  // it its start now, so no post carries the zero date.
  static void SetScore(int increaseScore);
  static void SetRight(bool right);
  // Duration so far on the game clock; games call it on the end and on every pause and resume.
  static void SetLessonDurationWithEndLessonTime();
  // Stamps the duration first, then: a start has been stamped since the last reset.
  static bool HasStartAndDuration();
  // Everything but CurrentLessonId back to its start value; begins a new run.
  static void ResetStatistic();

  // "yyyy-MM-ddTHH:mm:ss" of StartLessonTime.
  static std::string StartLessonTimeStr();
  static bool ScoreNull() { return Score == 0; }
  // Wall-clock seconds from StartLessonTime to now.
  static float TimeSpent();
  // The wire body, fixing spentTime now.
  static rest::StatisticData Data(int playerId);

  // Which run the values belong to: changes with every reset (and so every start stamp).
  static std::uint64_t RunId() { return runId_; }

  // Tests: everything back to process start.
  static void Reset();

 private:
  static void StampStart();
  static inline std::uint64_t runId_ = 1;
};

}  // namespace core::lesson_stats
