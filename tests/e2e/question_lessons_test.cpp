// A returning player plays each question-sequence lesson from the launcher to its final scene,
// headless and in a hidden desktop window that keeps pictures of each question type mid-play
// and solved.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/question_games_road.h"

namespace e2e {
namespace {

using QuestionLessons = QuestionGamesRoad<RoadFixture>;
using DesktopQuestionLessons = QuestionGamesRoad<DesktopRoad>;

TEST_F(QuestionLessons, ChoiceLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("choice_kid");
  // A fatal assertion returns from the test body, so no lesson is opened and no statistics are
  // looked up for an id of zero or less.
  ASSERT_GT(player, 0);
  // Option ids {1}, {0, 1} and {1, 3} are tapped in turn. Answers are judged at Next, so the wrong
  // tap before the right one in question two still leaves the expected score at 3.
  PlayChoiceLesson(player);
}

TEST_F(DesktopQuestionLessons, ChoiceLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_choice_kid");
  ASSERT_GT(player, 0);
  // Page is reached seven times on a full run: chosen and judged for each of three questions, then
  // the final scene.
  PlayChoiceLesson(player);
}

TEST_F(QuestionLessons, DragLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("drag_kid");
  ASSERT_GT(player, 0);
  PlayDragLesson(player);
}

TEST_F(QuestionLessons, PuzzleLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("puzzle_kid");
  ASSERT_GT(player, 0);
  // A fatal assertion inside a helper leaves only that helper, so a step added after this call
  // would need its own HasFatalFailure check.
  PlayPuzzleLesson(player);
}

TEST_F(QuestionLessons, CardLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("card_kid");
  ASSERT_GT(player, 0);
  PlayCardLesson(player);
}

TEST_F(QuestionLessons, PairsLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("pairs_kid");
  ASSERT_GT(player, 0);
  PlayPairsLesson(player);
}

// GoogleTest builds a new fixture object for each test, so the player id cannot come from the
// headless drag test.
TEST_F(DesktopQuestionLessons, DragLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_drag_kid");
  ASSERT_GT(player, 0);
  PlayDragLesson(player);
}

TEST_F(DesktopQuestionLessons, PuzzleLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_puzzle_kid");
  ASSERT_GT(player, 0);
  PlayPuzzleLesson(player);
}

TEST_F(DesktopQuestionLessons, CardLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_card_kid");
  ASSERT_GT(player, 0);
  PlayCardLesson(player);
}

TEST_F(DesktopQuestionLessons, PairsLessonPlayedWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_pairs_kid");
  ASSERT_GT(player, 0);
  PlayPairsLesson(player);
}

}  // namespace
}  // namespace e2e
