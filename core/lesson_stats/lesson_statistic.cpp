/*
 * Keeps one run's values in static fields and turns them into the body that is posted. A start
 * stamp reads both clocks: the game clock later gives LessonGameDuration, and the wall clock gives
 * the spentTime that Data sends. The values collect until ResetStatistic clears them, so Data has
 * to be called before the reset.
 */
#include "core/lesson_stats/lesson_statistic.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/text/date_formats.h"
#include "engine/time/time.h"

namespace core::lesson_stats {

namespace {

engine::text::DateTime LocalNow() {
  auto now = engine::text::DateTime::FromSysTime(engine::Time::LocalNow(), engine::text::DateKind::Unspecified);
  if (!now) {
    engine::Log::Error("lesson statistics: the wall clock is outside the representable years");
    return {};
  }
  return *now;
}

// Truncation toward zero; beyond the range it saturates, and a clock that went back counts 0.
int WholeSeconds(float seconds) {
  if (std::isnan(seconds) || seconds <= 0) return 0;
  // The int maximum becomes 2147483648 as a float, so >= catches each value too large for an int,
  // whose cast would be undefined. Below that, 12.9 gives 12.
  if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(seconds);
}

}  // namespace

void LessonStatistic::SetCurrentLessonId(int lessonId) { CurrentLessonId = lessonId; }

void LessonStatistic::StampStart() {
  StartLessonTime = LocalNow();
  StartLessonGameTime = static_cast<float>(engine::Time::time());
  HasStart = true;
}

void LessonStatistic::SetStartLessonTime() {
  // The reset has to come first, because it clears the stamps and HasStart that StampStart sets.
  ResetStatistic();
  StampStart();
}

void LessonStatistic::SetScore(int increaseScore) {
  if (!HasStart) StampStart();
  Score += increaseScore;
  engine::Log::Info("Score: " + std::to_string(Score));
}

void LessonStatistic::SetRight(bool right) { IsRight = right; }

void LessonStatistic::SetLessonDurationWithEndLessonTime() {
  // Needs a start stamp: without one the subtraction takes 0 and yields the whole game clock.
  LessonGameDuration = static_cast<float>(engine::Time::time()) - StartLessonGameTime;
  HasDuration = true;
}

bool LessonStatistic::HasStartAndDuration() {
  SetLessonDurationWithEndLessonTime();
  return HasStart && HasDuration;
}

void LessonStatistic::ResetStatistic() {
  Score = 0;
  HasStart = false;
  HasDuration = false;
  StartLessonGameTime = 0;
  LessonGameDuration = 0;
  StartLessonTime = {};
  IsRight = false;
  // Not set back even by Reset, so a RunId() value read earlier still tells whether a new run has
  // begun.
  ++runId_;
}

std::string LessonStatistic::StartLessonTimeStr() { return engine::text::FormatSortableDate(StartLessonTime); }

float LessonStatistic::TimeSpent() {
  const double ticks = static_cast<double>(LocalNow().ticks - StartLessonTime.ticks);
  return static_cast<float>(ticks / static_cast<double>(engine::text::DateTime::kTicksPerSecond));
}

rest::StatisticData LessonStatistic::Data(int playerId) {
  rest::StatisticData d;
  d.playerId = playerId;
  d.exerciseId = CurrentLessonId;
  d.createdDate = StartLessonTimeStr();
  d.spentTime = WholeSeconds(TimeSpent());
  d.score = Score;
  d.isRight = IsRight;
  return d;
}

void LessonStatistic::Reset() {
  ResetStatistic();
  CurrentLessonId = 0;
  profileProvider = nullptr;
}

}  // namespace core::lesson_stats
