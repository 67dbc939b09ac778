// A returning player plays each task game's lesson from the launcher to its final scene.
#include "tests/e2e/task_games_road.h"

namespace e2e {
namespace {

using TaskGames = TaskGamesRoad<RoadFixture>;

// The collect lesson must leave two new rows of one point, one per level, where the other lessons
// played to the end here leave a single row of 2.
TEST_F(TaskGames, CollectLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("collect_kid");
  ASSERT_GT(player, 0);
  PlayCollectLesson(player);
}

// No level is played, so the player id is checked but not kept. The road sets the English locale
// before it opens the lesson, looks for a playing audio source with the clip IntroEn, and sets
// Russian again after the exit.
TEST_F(TaskGames, CollectLessonInEnglishSpeaksItsEnglishIntro) {
  ASSERT_GT(this->ReturningPlayerToTheLauncher("collect_en_kid"), 0);
  OpenCollectLessonInEnglish();
}

TEST_F(TaskGames, ArrangeLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("arrange_kid");
  ASSERT_GT(player, 0);
  PlayArrangeLesson(player);
}

TEST_F(TaskGames, SwitchLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("switch_kid");
  ASSERT_GT(player, 0);
  PlaySwitchLesson(player);
}

TEST_F(TaskGames, PairLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("pair_kid");
  ASSERT_GT(player, 0);
  PlayPairLesson(player);
}

TEST_F(TaskGames, ConfuseLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("confuse_kid");
  ASSERT_GT(player, 0);
  PlayConfuseLesson(player);
}

TEST_F(TaskGames, SelectLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("select_kid");
  ASSERT_GT(player, 0);
  PlaySelectLesson(player);
}

}  // namespace
}  // namespace e2e
