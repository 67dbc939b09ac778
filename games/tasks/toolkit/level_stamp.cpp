/*
 * Records when a level began on the wall clock and the game clock, and copies both into the lesson
 * record only when that record has no start or a later one.
 */
#include "games/tasks/toolkit/level_stamp.h"

#include "core/lesson_stats/lesson_statistic.h"
#include "engine/time/time.h"

namespace games::tasks {

using core::lesson_stats::LessonStatistic;

void LevelStamp::Take() {
  auto now = engine::text::DateTime::FromSysTime(engine::Time::LocalNow(), engine::text::DateKind::Unspecified);
  wall_ = now ? *now : engine::text::DateTime{};
  gameTime_ = static_cast<float>(engine::Time::time());
  taken_ = true;
}

void LevelStamp::ApplyToRecord() const {
  if (!taken_) return;
  // A record started at 12 s stays as it is for a level stamped at 30 s; an equal time is kept
  // too.
  if (LessonStatistic::HasStart && LessonStatistic::StartLessonGameTime <= gameTime_) return;
  LessonStatistic::StartLessonTime = wall_;
  LessonStatistic::StartLessonGameTime = gameTime_;
  LessonStatistic::HasStart = true;
}

}  // namespace games::tasks
