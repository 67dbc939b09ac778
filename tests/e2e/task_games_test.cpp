// A returning player plays each task game's lesson from the launcher to its final scene.
#include "tests/e2e/task_games_road.h"

namespace e2e {
namespace {

using TaskGames = TaskGamesRoad<RoadFixture>;

TEST_F(TaskGames, CollectLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("collect_kid");
  ASSERT_GT(player, 0);
  PlayCollectLesson(player);
}

}  // namespace
}  // namespace e2e
