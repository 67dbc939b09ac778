// A returning player plays the number lessons 1 to 5 from the launcher, headless and in a
// desktop window with a picture of every scene.
#include "tests/e2e/desktop_road.h"
#include "tests/e2e/number_lesson_road.h"

namespace e2e {
namespace {

using NumberLessons = NumberLessonRoad<RoadFixture>;
using DesktopNumberLessons = NumberLessonRoad<DesktopRoad>;

TEST_F(NumberLessons, NumbersOneToFivePlayedThroughTheirFourScenes) {
  const int player = this->ReturningPlayerToTheLauncher("numbers_kid");
  ASSERT_GT(player, 0);
  for (int n = 1; n <= 5; ++n) PlayNumberLesson(player, n);
}

TEST_F(DesktopNumberLessons, NumbersOneToFiveWithAPictureOfEveryScene) {
  const int player = this->ReturningPlayerToTheLauncher("numbers_kid");
  ASSERT_GT(player, 0);
  for (int n = 1; n <= 5; ++n) PlayNumberLesson(player, n);
  ExpectDistinctPictures(window.pages.size());
}

}  // namespace
}  // namespace e2e
