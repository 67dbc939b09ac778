// The recorder on its own: stamps, resets, the two clocks and the wire body.
#include "core/lesson_stats/lesson_statistic.h"

#include "engine/core/log.h"
#include "stats_fixture.h"

namespace core::lesson_stats::test {
namespace {

using Recorder = StatsFixture;

// PlayRun stamps a start of its own and then adds three single points, hence the total of 3. The
// wall clock stands still between the two stamps, so RunId, not the start time, is what tells the
// replay from the first run.
TEST_F(Recorder, StartStampResetsTheRunButKeepsTheLessonId) {
  LessonStatistic::SetCurrentLessonId(42);
  PlayRun(3);
  EXPECT_EQ(LessonStatistic::Score, 3);
  const auto firstRun = LessonStatistic::RunId();

  LessonStatistic::SetStartLessonTime();  // a replay
  EXPECT_EQ(LessonStatistic::Score, 0);
  EXPECT_FALSE(LessonStatistic::IsRight);
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::CurrentLessonId, 42);
  EXPECT_NE(LessonStatistic::RunId(), firstRun);
  EXPECT_EQ(LessonStatistic::StartLessonTimeStr(), "2024-03-02T10:00:00");

  LessonStatistic::ResetStatistic();
  EXPECT_EQ(LessonStatistic::CurrentLessonId, 42);
  EXPECT_EQ(LessonStatistic::StartLessonTimeStr(), "0001-01-01T00:00:00");
}

TEST_F(Recorder, ScoreLogsTheNewTotal) {
  engine::LogCapture log;
  LessonStatistic::SetStartLessonTime();
  LessonStatistic::SetScore(1);
  LessonStatistic::SetScore(2);
  // Adding zero points still logs the total, so the calls with 1, 2 and 0 give "Score: 1" once and
  // "Score: 3" twice.
  LessonStatistic::SetScore(0);
  EXPECT_EQ(log.Count("Score: 1"), 1u);
  EXPECT_EQ(log.Count("Score: 3"), 2u);
}

TEST_F(Recorder, PointsWithoutAStartStampTheStartAtTheFirstPoint) {
  LessonStatistic::ResetStatistic();  // e.g. after a successful post
  SetLocal(2024, 3, 2, 14, 5, 9);
  LessonStatistic::SetScore(1);
  EXPECT_TRUE(LessonStatistic::HasStart);
  EXPECT_EQ(LessonStatistic::Score, 1);
  // The second point must keep the first point's stamp: a fresh start here would bring spentTime
  // down from 30 to 0.
  AdvanceWall(30s);
  LessonStatistic::SetScore(1);
  const auto body = LessonStatistic::Data(7);
  EXPECT_EQ(body.createdDate, "2024-03-02T14:05:09");  // never the zero date
  EXPECT_EQ(body.spentTime, 30);                       // never saturated
  EXPECT_EQ(body.score, 2);
}

TEST_F(Recorder, HasStartAndDurationOnIdleStatisticsStampsAndAnswersFalse) {
  // With no start to subtract, the duration recorded by the call below is simply the game time so
  // far, although its answer is false.
  host.StepSeconds(2);
  EXPECT_FALSE(LessonStatistic::HasStartAndDuration());
  EXPECT_TRUE(LessonStatistic::HasDuration);
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, engine::Time::time(), 1e-4);
  LessonStatistic::SetStartLessonTime();
  EXPECT_TRUE(LessonStatistic::HasStartAndDuration());
}

// The game clock stops with the app in the background; the wall clock, which is sent, does not.
TEST_F(Recorder, PauseAndResumeStampsFollowTheGameClockWhileSpentTimeFollowsTheWallClock) {
  LessonStatistic::SetCurrentLessonId(5);
  // This second before the stamp proves that durations count from the start: measured from zero,
  // the pause would read 3, not 2.
  host.StepSeconds(1);
  LessonStatistic::SetStartLessonTime();
  host.StepSeconds(2);
  AdvanceWall(2s);
  LessonStatistic::SetLessonDurationWithEndLessonTime();  // pause
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, 2.0f, 1e-3);
  AdvanceWall(60s);                                        // in the background
  LessonStatistic::SetLessonDurationWithEndLessonTime();  // resume
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, 2.0f, 1e-3);
  host.StepSeconds(1);
  AdvanceWall(1s);
  LessonStatistic::SetScore(1);
  LessonStatistic::SetLessonDurationWithEndLessonTime();  // end
  EXPECT_NEAR(LessonStatistic::LessonGameDuration, 3.0f, 1e-3);
  const auto body = LessonStatistic::Data(9);
  // Wall time adds up to 2 + 60 + 1 = 63 s, while the game clock, not stepped during the 60, gives
  // 3.
  EXPECT_EQ(body.spentTime, 63);
  EXPECT_EQ(body.playerId, 9);
  EXPECT_EQ(body.exerciseId, 5);
}

TEST_F(Recorder, SpentTimeIsWholeWallClockSecondsTruncated) {
  struct Case {
    std::chrono::milliseconds after;
    int spent;
  } cases[] = {{0ms, 0}, {999ms, 0}, {1000ms, 1}, {119900ms, 119}, {3600000ms, 3600}};
  for (const auto& c : cases) {
    // The clock goes back to 10:00:00 before each stamp. Stamping first would take the start from
    // the previous case's advanced clock: after the 1000 ms case, 119900 ms would come out as 118
    // instead of 119.
    SetLocal(2024, 3, 2, 10, 0, 0);
    LessonStatistic::SetStartLessonTime();
    AdvanceWall(c.after);
    EXPECT_EQ(LessonStatistic::Data(1).spentTime, c.spent) << c.after.count() << " ms";
  }
}

}  // namespace
}  // namespace core::lesson_stats::test
