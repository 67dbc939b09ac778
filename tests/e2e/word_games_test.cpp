// A returning player plays each word game's lesson from the launcher to its end, headless and
// in a desktop window with a picture of every step.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/word_games_road.h"

namespace e2e {
namespace {

using WordGames = WordGamesRoad<RoadFixture>;
using DesktopWordGames = WordGamesRoad<DesktopRoad>;

TEST_F(WordGames, RebusLessonPlayedToItsEnd) {
  const int player = this->ReturningPlayerToTheLauncher("rebus_kid");
  ASSERT_GT(player, 0);
  PlayRebusLesson(player);
}

TEST_F(WordGames, WordStagesLessonPlayedToItsOutro) {
  const int player = this->ReturningPlayerToTheLauncher("words_kid");
  ASSERT_GT(player, 0);
  PlayWordStagesLesson(player);
}

TEST_F(WordGames, AlphabetCrosswordPlayedToItsEndAndRestarted) {
  const int player = this->ReturningPlayerToTheLauncher("crossword_kid");
  ASSERT_GT(player, 0);
  PlayCrosswordLesson(player);
}

TEST_F(DesktopWordGames, RebusWordStagesAndCrosswordLessonsWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("rebus_kid");
  ASSERT_GT(player, 0);
  PlayRebusLesson(player);
  PlayWordStagesLesson(player);
  PlayCrosswordLesson(player);
  ExpectDistinctPictures(window.pages.size());
}

}  // namespace
}  // namespace e2e
