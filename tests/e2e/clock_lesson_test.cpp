// A returning player sets three clocks in the Maths clock lesson and sees the final scene.
#include "tests/e2e/clock_road.h"

namespace e2e {
namespace {

using ClockLesson = ClockRoad<RoadFixture>;

TEST_F(ClockLesson, ClockLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("clock_kid");
  ASSERT_GT(player, 0);
  PlayClockLesson(player);
}

}  // namespace
}  // namespace e2e
