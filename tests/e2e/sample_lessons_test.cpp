// A returning player plays the two sample lessons from the launcher to their ends.
#include "tests/e2e/blocks_road.h"
#include "tests/e2e/road_fixture.h"

namespace e2e {
namespace {

// Each test takes its own player name and carries the returned id into the road it plays. The id
// is asserted to be above zero first, because the road is played for that player; a zero or
// negative id ends the test here instead of failing later inside the lesson.
TEST_F(RoadFixture, StageSequenceSamplePlayedToItsEnd) {
  const int player = ReturningPlayerToTheLauncher("stages_kid");
  ASSERT_GT(player, 0);
  PlayStageSampleToItsEnd(player);
}

TEST_F(RoadFixture, TaskSamplePlayedToItsFinalScene) {
  const int player = ReturningPlayerToTheLauncher("task_kid");
  ASSERT_GT(player, 0);
  PlayTaskSampleToItsEnd(player);
}

TEST_F(RoadFixture, QuestionListSamplePlayedToItsOutro) {
  const int player = ReturningPlayerToTheLauncher("quiz_kid");
  ASSERT_GT(player, 0);
  PlayQuestionListToItsEnd(player);
}

TEST_F(RoadFixture, GameQueueSamplePlayedToItsLastGame) {
  const int player = ReturningPlayerToTheLauncher("queue_kid");
  ASSERT_GT(player, 0);
  PlayGameQueueToItsEnd(player);
}

TEST_F(RoadFixture, BlockProgrammingLessonBuiltByDragsAndPlayedToItsEnd) {
  const int player = ReturningPlayerToTheLauncher("blocks_kid");
  ASSERT_GT(player, 0);
  // This road is an object of its own built around the running fixture, so it acts on the session
  // in which the player has just reached the launcher.
  BlocksRoad(*this).PlayToItsEnd(player);
}

}  // namespace
}  // namespace e2e
