// A returning player plays the calculator, the picture-choice games and four pictures one word
// from the launcher, headless and in a hidden desktop window with pictures.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/tasks_c_road.h"

namespace e2e {
namespace {

using TasksC = TasksCRoad<RoadFixture>;
using DesktopTasksC = TasksCRoad<DesktopRoad>;

// GoogleTest builds a new fixture object for each test, so nothing held in its members carries
// over from one lesson to the next.
TEST_F(TasksC, CalculatorLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("calculator_kid");
  // ASSERT_GT returns from the test body, so with an id of zero or less the lesson is never
  // started and the failure points at the road to the launcher.
  ASSERT_GT(player, 0);
  PlayCalculatorLesson(player);
}

// DesktopTasksC is the same template over DesktopRoad, so both calculator tests run one script and
// differ only in the host beneath it.
TEST_F(DesktopTasksC, CalculatorLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_calculator_kid");
  ASSERT_GT(player, 0);
  PlayCalculatorLesson(player);
}

TEST_F(TasksC, FourPicturesLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("words_kid");
  ASSERT_GT(player, 0);
  // A fatal assertion inside the lesson returns only from that method. Nothing follows the call
  // here, so the test just ends as failed; a step added after it would still run.
  PlayFourPicturesLesson(player);
}

TEST_F(DesktopTasksC, FourPicturesLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_words_kid");
  ASSERT_GT(player, 0);
  PlayFourPicturesLesson(player);
}

TEST_F(TasksC, SeveralAnswersLessonPlayedToItsEnd) {
  // Player names are not repeated among these tests; the desktop twin puts desktop_ before the
  // headless name. Keep a new name distinct as well.
  const int player = this->ReturningPlayerToTheLauncher("several_kid");
  ASSERT_GT(player, 0);
  PlaySeveralAnswersLesson(player);
}

TEST_F(DesktopTasksC, SeveralAnswersLessonPlayedToItsEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_several_kid");
  ASSERT_GT(player, 0);
  PlaySeveralAnswersLesson(player);
}

TEST_F(TasksC, FiguresLessonPlayedToItsEnd) {
  const int player = this->ReturningPlayerToTheLauncher("figures_kid");
  ASSERT_GT(player, 0);
  PlayFiguresLesson(player);
}

// A change to the lesson's script reaches this test and its headless twin together.
TEST_F(DesktopTasksC, FiguresLessonPlayedToItsEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_figures_kid");
  ASSERT_GT(player, 0);
  PlayFiguresLesson(player);
}

TEST_F(TasksC, PositionLessonPlayedToItsEnd) {
  const int player = this->ReturningPlayerToTheLauncher("position_kid");
  ASSERT_GT(player, 0);
  PlayPositionLesson(player);
}

TEST_F(DesktopTasksC, PositionLessonPlayedToItsEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_position_kid");
  ASSERT_GT(player, 0);
  PlayPositionLesson(player);
}

TEST_F(TasksC, ComparisonLessonPlayedToItsEnd) {
  const int player = this->ReturningPlayerToTheLauncher("comparison_kid");
  ASSERT_GT(player, 0);
  PlayComparisonLesson(player);
}

TEST_F(DesktopTasksC, ComparisonLessonPlayedToItsEndWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_comparison_kid");
  ASSERT_GT(player, 0);
  PlayComparisonLesson(player);
}

}  // namespace
}  // namespace e2e
