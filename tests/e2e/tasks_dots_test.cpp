// A returning player plays connect the dots, shape fitting and the calendar from the launcher,
// headless and in a hidden desktop window with a picture of every step.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/tasks_dots_road.h"

namespace e2e {
namespace {

using TasksDots = TasksDotsRoad<RoadFixture>;
using DesktopTasksDots = TasksDotsRoad<DesktopRoad>;

// The script taps the third dot first and expects the active number to stay 0, so the lesson needs
// at least three dots.
TEST_F(TasksDots, DotsLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("dots_kid");
  ASSERT_GT(player, 0);
  PlayDotsLesson(player);
}

// Each of the two levels begins with a drop that must spring home, which checks refusal before any
// piece is paired.
TEST_F(TasksDots, TangramLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("tangram_kid");
  ASSERT_GT(player, 0);
  PlayTangramLesson(player);
}

TEST_F(DesktopTasksDots, TangramLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_tangram_kid");
  ASSERT_GT(player, 0);
  PlayTangramLesson(player);
}

// The calendar runs on the same TaskTangram and TangramPiece as shape fitting, so a change to
// either class can break both lessons.
TEST_F(TasksDots, CalendarLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("calendar_kid");
  ASSERT_GT(player, 0);
  PlayCalendarLesson(player);
}

TEST_F(DesktopTasksDots, CalendarLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_calendar_kid");
  ASSERT_GT(player, 0);
  PlayCalendarLesson(player);
}

// Six flowers are tapped: the first five each add a coin, and the sixth is the gate, after which
// only the final scene is awaited.
TEST_F(TasksDots, MazeLessonPlayedToItsFinalScene) {
  const int player = this->ReturningPlayerToTheLauncher("maze_kid");
  ASSERT_GT(player, 0);
  PlayMazeLesson(player);
}

TEST_F(DesktopTasksDots, MazeLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_maze_kid");
  ASSERT_GT(player, 0);
  PlayMazeLesson(player);
}

// Its place after the other tests does not matter, since it makes its own player and relies on
// none of their results.
TEST_F(DesktopTasksDots, DotsLessonPlayedToItsFinalSceneWithPictures) {
  const int player = this->ReturningPlayerToTheLauncher("desktop_dots_kid");
  ASSERT_GT(player, 0);
  PlayDotsLesson(player);
}

}  // namespace
}  // namespace e2e
